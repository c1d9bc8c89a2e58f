// Setting the screen up before it is first shown, and tearing it down.
#include <iterator>

#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/text/font_registry.h"
#include "platform/window/application.h"
#include "platform/window/system.h"
#include "rutas/rutas.h"
#include "screen/pantalla.h"

namespace brindock {

void TPantalla::PreparaEntrada() {
  SetClientSize(formats::kAnchoPantalla, formats::kAltoPantalla);
  SetPos(0, 0);
  AyudaVisible = false;
  RotuloVisible = false;
  Ruta = platform::Application::Get().ExeFolder();
  platform::Application::Get().exit_code = 0;
  IrAWeb = false;

  for (platform::Bitmap* b : Imagenes()) *b = platform::Bitmap();
  PaginaProducto = platform::Bitmap();
  FotoProducto = platform::Bitmap();
  Zonas.Clear();
  Articulos.Clear();
  Historial.Clear();

  // In the order of formats::kImagenesPreparacion.
  platform::Bitmap* const destinos[] = {
      &FlechasTextoLuz, &FlechasTexto, &Flechas, &FlechasProductoLuz,
      &FlechasProducto, &PanelLuz,     &Panel};
  static_assert(std::size(destinos) == formats::kImagenesPreparacion.size());
  for (size_t i = 0; i < std::size(destinos); ++i) {
    destinos[i]->LoadFromFile(Ruta + formats::kImagenesPreparacion[i]);
    if (destinos[i] == &PanelLuz || destinos[i] == &Panel) {
      destinos[i]->transparent_color = platform::clFuchsia;
      destinos[i]->transparent = true;
    }
  }

  for (const char* fichero : formats::kFicherosFuente)
    platform::AddFontResource(RutaRelativa(fichero, Ruta));

  Memo.SetBounds(123, 375, 390, 30);
  Memo.color = platform::Rgb(230, 230, 230);
  Memo.visible = false;
  Memo.font.name = "Tahoma";
  Memo.font.size = 8;

  SaltaPintado = true;
  Listo = false;
  if (Entrada == formats::kSalaJuego) {
    Historial.Add(formats::kSalaFuera);
    SalaActual = formats::kSalaTienda;
  }
  CargaSala(Entrada);
  MuestraPanel();
  Modo = mdSala;
  if (Entrada != formats::kSalaJuego) Historial.Clear();
}

void TPantalla::BorraZonas() {
  // All at once: deleting entry by entry from the front moves the rest every time, which a
  // room or catalogue of many thousand entries makes take seconds.
  Zonas.Clear();
  Articulos.Clear();
  platform::SetScreenCursor(platform::crDefault);
}

void TPantalla::LiberaTodo() {
  for (platform::Bitmap* b : Imagenes()) *b = platform::Bitmap();
  PaginaProducto = platform::Bitmap();
  FotoProducto = platform::Bitmap();
  Zonas.Clear();
  Articulos.Clear();
  Historial.Clear();
  // Withdrawn also when the screen was never prepared; withdrawing a file never added is
  // harmless.
  for (const char* fichero : formats::kFicherosFuente)
    platform::RemoveFontResource(RutaRelativa(fichero, Ruta));
  if (IrAWeb) platform::Application::Get().exit_code = PaginaWeb + 2;
}

}  // namespace brindock
