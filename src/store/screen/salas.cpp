// Loading a room: its file, its pictures, the back-button history and the screen mode.
#include <memory>

#include "formats/ficheros.h"
#include "formats/sala.h"
#include "platform/base/trace.h"
#include "platform/window/system.h"
#include "screen/pantalla.h"
#include "screen/trazas.h"
#include "voz/voz.h"

namespace brindock {
namespace {

constexpr int kMaxHistorial = 100;

}  // namespace

void TPantalla::CargaSala(const std::string& Nombre) {
  if (Nombre.empty()) throw ESalaError("A room with an empty name cannot be loaded");
  BRINDOCK_TRACE(kTrazaSalas,
                 "load " + Nombre + " (from " + (SalaActual.empty() ? "-" : SalaActual) + ")");

  const bool eraVentana = Modo == mdVentana;
  Modo = formats::EsVentana(Nombre) ? mdVentana : mdSala;
  if (Modo != mdVentana && !eraVentana && !VolviendoAtras) {
    // The oldest name stays: the cap drops the second oldest.
    if (Historial.Count() >= kMaxHistorial) Historial.Delete(1);
    Historial.Add(SalaActual);
  }
  SalaActual = Nombre;
  BorraZonas();
  Zonas.Clear();

  const formats::FicherosDeSala ficheros = formats::ConjuntoSala(Nombre);
  const std::string& fichero = ficheros.mapa;
  std::string catalogo;
  {
    formats::LectorSala sala(Ruta + fichero, fichero);
    formats::LeeSala(sala, Titulo, catalogo, BotonesPanel, [this](formats::ZonaLeida leida) {
      auto zona = std::make_unique<TZona>();
      zona->X1 = leida.x1;
      zona->Y1 = leida.y1;
      zona->X2 = leida.x2;
      zona->Y2 = leida.y2;
      zona->Ayuda = std::move(leida.ayuda);
      zona->Encendida = false;
      zona->Marcada = leida.marcada;
      Zonas.Add(std::move(leida.orden), std::move(zona));
    });
  }
  PrimerArticulo = 0;

  if (catalogo == formats::kSinCatalogo) {
    CarpetaCatalogo.clear();
    // Checked now, converted when first drawn: in a room the unlit and lit pictures are shown
    // only zone by zone, as the pointer moves.
    constexpr auto kAlUsarla = platform::Bitmap::Convert::WhenUsed;
    for (const formats::FicherosDeSala::Imagen& imagen : ficheros.imagenes) {
      switch (imagen.cual) {
        case formats::ImagenDeSala::Apagada:
          ImagenBase.LoadFromFile(Ruta + imagen.ruta, kAlUsarla);
          break;
        case formats::ImagenDeSala::Encendida:
          ImagenLuz.LoadFromFile(Ruta + imagen.ruta, kAlUsarla);
          break;
        case formats::ImagenDeSala::Fondo:  // a pop-up has none
          ImagenFondo.LoadFromFile(Ruta + imagen.ruta);
          break;
      }
    }
  } else if (Modo != mdVentana) {
    CarpetaCatalogo = formats::CarpetaCatalogo(catalogo);
    Modo = mdCatalogo;
    ImagenBase.LoadFromFile(Ruta + formats::kFondoCatalogo);
    LeeBase();
  }
  // A pop-up room naming a catalogue keeps the previous room's pictures and catalogue.

  Repaint();
  Di("sala " + Nombre, Titulo);
  platform::Sleep(500);
  Listo = true;
  Memo.visible = false;
  if (Modo == mdCatalogo) DibujaCatalogo();
}

}  // namespace brindock
