#pragma once
// The store screen: one form holding the whole state of the room engine, the catalogue
// pages, the name panel and the caption lines. Its methods live in several files, one concern
// each (rooms, painting, commands, clicks, tracking, catalogue pages, captions, selections).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/geometria.h"
#include "formats/sala.h"
#include "platform/base/string_list.h"
#include "platform/files/paths.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/controls.h"
#include "platform/window/forms.h"
#include "platform/window/media_player.h"
#include "rotulos/fonter.h"
#include "screen/bloques.h"
#include "screen/lista.h"
#include "screen/tipos.h"

namespace brindock {

class TMenuJuego;

// A room file that breaks a rule the integer conversion does not catch.
using formats::ESalaError;

// The block a zone is drawn with: columns X1 to X2 - 1, rows Y1 to Y2 - 1.
inline platform::Rect BloqueDe(const TZona& zona) {
  return platform::Rect{zona.X1, zona.Y1, zona.X2, zona.Y2};
}

class TPantalla : public platform::Form {
 public:
  TPantalla();
  ~TPantalla() override;

  // The game menu, made by the entry routine right after the screen (not owned).
  TMenuJuego* MenuJuego = nullptr;

  // Components.
  platform::MediaPlayer MediaPlayer;
  platform::Memo Memo{*this};

  // Pictures (made in PreparaEntrada, freed in LiberaTodo).
  platform::Bitmap ImagenLuz, ImagenBase, ImagenFondo, PanelLuz, Panel, Flechas, FlechasProductoLuz,
      FlechasProducto, FlechasTextoLuz, FlechasTexto;
  // The ten pictures above, in the order PreparaEntrada makes them.
  std::array<platform::Bitmap*, 10> Imagenes();

  // Hover flags. Every one is listed in kSobre (pantalla.cpp) too, for AlgoEncendido.
  bool SobrePaginaAnterior = false, SobrePaginaSiguiente = false;
  bool SobreProductoAnterior = false, SobreProductoSiguiente = false;
  bool SobreTextoArriba = false, SobreTextoAbajo = false;
  bool SobreVolver = false, SobreSalir = false, SobreWeb = false;
  bool SobreBoton1 = false, SobreBoton2 = false, SobreBoton3 = false, SobreBoton4 = false;
  bool SobreArticulo1 = false, SobreArticulo2 = false, SobreArticulo3 = false,
       SobreArticulo4 = false;
  // Whether any hover flag is set.
  bool AlgoEncendido() const;

  // Lists: zones (string: command), catalogue entries (string: item key), room history.
  ListaContigua<TZona> Zonas;
  ListaContigua<TRegistro> Articulos;
  platform::StringList<> Historial;

  bool PanelVisible = false;
  bool VolviendoAtras = false;
  std::string Titulo;
  std::string SalaActual;
  std::string CarpetaCatalogo;
  std::string BotonesPanel;
  std::int32_t PrimerArticulo = 0;
  std::int32_t ArticuloActual = 0;
  std::int32_t BarcoElegido = 0;
  std::int32_t TablaElegida = 0;
  bool SaltaPintado = false;
  bool Listo = false;
  bool IrAWeb = false;
  TModo Modo = mdImagen;
  TModo ModoAnterior = mdImagen;
  bool AyudaVisible = false;
  bool RotuloVisible = false;
  std::int32_t RatonX = 0, RatonY = 0;
  std::int32_t PaginaWeb = 0;
  std::string Ruta;  // the program's folder, with its trailing separator
  bool RatonActivo = false;
  std::string Entrada;

  // Life (entry, hand-back).
  void FormCreate() override;
  void FormClose(platform::CloseAction& action) override;
  void FormDestroy() override;
  void FormKeyPress(char& key) override;
  void MediaPlayerNotify();
  void EjecutaJuego();

  // Screen set-up and rooms.
  void PreparaEntrada();
  void BorraZonas();
  void LiberaTodo();
  void CargaSala(const std::string& Nombre);

  // Saved selections.
  void Recupera();
  void Guarda();

  // Painting and the name panel.
  void FormPaint() override;
  void MuestraPanel();
  void EscondePanel();
  void DibujaZona(const TZona& zona, bool encendida);  // onto the screen's canvas
  // Every zone for which `cual` holds, lit or unlit, onto `destino`: the same pixels as each
  // drawn with DibujaZona in list order, at the cost of one pass.
  template <class Cual>
  void DibujaZonas(platform::Canvas& destino, bool encendidas, const Cual& cual) {
    const platform::Bitmap& fuente = encendidas ? ImagenLuz : ImagenBase;
    UnionDeBloques bloques(destino, fuente);
    for (const TZona& z : Zonas.Todos())
      if (cual(z)) bloques.Suma(BloqueDe(z));
    bloques.Copia(destino, fuente);
  }
  template <class Cual>
  void DibujaZonas(bool encendidas, const Cual& cual) {
    DibujaZonas(GetCanvas(), encendidas, cual);
  }

  // Zone commands.
  void EjecutaOrden(const std::string& orden);

  // Clicks and blinking.
  void FormClick() override;
  // The steps of a click, in their order.
  void VuelveDeImagen();
  void ClicFlechas();
  void ClicZona();
  void ClicArticulos();
  void ClicVolver();
  void ClicSalir();
  void ClicWeb();
  void ClicBotones();
  void FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
  void ParpadeaZonas();
  void TocaSonido(const std::string& fichero);

  // Pointer tracking.
  void FormMouseMove(platform::ShiftState shift, int x, int y) override;
  void SigueRaton(int X, int Y);
  void ResaltaZonas(int X, int Y);
  void EnciendeZonas(const std::vector<int>& nuevas);
  void ResaltaPanel(int X, int Y);
  void SigueCatalogo(int X, int Y);
  void SigueProducto(int X, int Y);
  void ResaltaBotones(int X, int Y);

  // Catalogue.
  void LeeBase();
  void DibujaCatalogo();
  void DibujaProducto();

  // Hint line and title strip.
  void Escribe(platform::Canvas& canvas, const std::string& texto, int x, int y, bool sombra);
  void BorraAyuda();
  void MuestraAyuda(const std::string& texto);
  // Every pixel that MuestraAyuda (texto) can draw lies in this rectangle.
  platform::Rect AlcanceAyuda(const std::string& texto) const;
  void BorraRotulo();
  void MuestraRotulo(const std::string& texto);
  void MuestraNombre(const std::string& texto);

  // Keyboard play and the store author's keys (teclado.cpp).
  std::vector<platform::Rect> ClickTargets() override;
  bool Contornos = false;  // the zone outlines are drawn over the screen
  void AlternaContornos();
  void RecargaSala();
  // F7: the product page's description, said aloud (spoken hints).
  void DiDescripcion();

  // Spoken hints (voz/nombres.cpp): what a button of the panel or of the page foot is called.
  std::string NombreBoton(formats::BotonPanel boton);

  // Questions.
  int Pregunta(const std::string& Linea1, const std::string& Linea2, const std::string& Linea3,
               bool EstiloB);

  // The name panel's strip font, read again only when its file is another or has changed
  // since it was read (a missing or bad file raises its error at every slide, as reading it
  // each time would).
  TFuente& FuenteDelPanel();

 private:
  // The product page and its product's picture, composed anew at every page, in memory kept
  // from page to page.
  platform::Bitmap PaginaProducto, FotoProducto;
  TFuente FuentePanel;
  std::string FicheroFuentePanel;
  std::optional<platform::FileStamp> SelloFuentePanel;
};

}  // namespace brindock
