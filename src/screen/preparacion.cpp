// Setting the screen up before it is first shown, and tearing it down.
#include "platform/application.h"
#include "platform/system.h"
#include "screen/pantalla.h"
#include "text/rutas.h"

namespace brindock {
namespace {

// The font files, opened from the current folder (or, failing that, beside the program).
const char* const kFicherosFuente[] = {"misc\\product.fnt", "misc\\desc.fnt", "misc\\hand.fnt"};

}  // namespace

// Resets the form, loads the shared pictures and fonts, then loads the entry room. Ruta must be
// set before the first load, because every path is built from it, and Entrada before the call.
void TPantalla::PreparaEntrada() {
  SetClientSize(640, 480);
  SetPos(0, 0);
  AyudaVisible = false;
  RotuloVisible = false;
  Ruta = platform::Application::Get().ExeFolder();
  // Replaces the -1 that EjecutaTienda set, so an ordinary exit from here on reports 0.
  platform::Application::Get().exit_code = 0;
  IrAWeb = false;

  for (platform::Bitmap* b :
       {&ImagenLuz, &ImagenBase, &ImagenFondo, &PanelLuz, &Panel, &Flechas, &FlechasProductoLuz,
        &FlechasProducto, &FlechasTextoLuz, &FlechasTexto})
    *b = platform::Bitmap();
  Zonas.Clear();
  Articulos.Clear();
  Historial.Clear();
  Preparada = true;

  FlechasTextoLuz.LoadFromFile(Ruta + "misc\\descarr1.grf");
  FlechasTexto.LoadFromFile(Ruta + "misc\\descarr0.grf");
  Flechas.LoadFromFile(Ruta + "misc\\arrows.grf");
  FlechasProductoLuz.LoadFromFile(Ruta + "misc\\prodarr1.grf");
  FlechasProducto.LoadFromFile(Ruta + "misc\\prodarr0.grf");
  PanelLuz.LoadFromFile(Ruta + "misc\\panel1.grf");
  PanelLuz.transparent_color = platform::clFuchsia;
  PanelLuz.transparent = true;
  Panel.LoadFromFile(Ruta + "misc\\panel0.grf");
  Panel.transparent_color = platform::clFuchsia;
  Panel.transparent = true;

  for (const char* fichero : kFicherosFuente)
    platform::AddFontResource(RutaRelativa(fichero, Ruta));

  Memo.SetBounds(123, 375, 390, 30);
  Memo.color = platform::Rgb(230, 230, 230);
  Memo.visible = false;
  Memo.font.name = "Tahoma";
  Memo.font.size = 8;

  SaltaPintado = true;
  // SigueRaton ignores the pointer until CargaSala sets this at the end of a load.
  Listo = false;
  // CargaSala adds SalaActual to the history, so GAME starts with OUTSIDE and INSIDE behind it.
  if (Entrada == "GAME") {
    Historial.Add("OUTSIDE");
    SalaActual = "INSIDE";
  }
  CargaSala(Entrada);
  MuestraPanel();
  Modo = mdSala;
  // Drops the name CargaSala has just added. With an empty history ResaltaPanel never lights
  // SobreVolver.
  if (Entrada != "GAME") Historial.Clear();
}

// CargaSala calls this before reading the new room, so no reference to an old zone may be kept
// across a load. The cursor is reset because the zone that turned it into a hand is gone.
void TPantalla::BorraZonas() {
  while (!Zonas.Empty()) Zonas.Delete(0);
  while (!Articulos.Empty()) Articulos.Delete(0);
  platform::SetScreenCursor(platform::crDefault);
}

// Leaves Ruta alone: the fonts must be withdrawn under the same paths they were added with.
void TPantalla::LiberaTodo() {
  for (platform::Bitmap* b :
       {&ImagenLuz, &ImagenBase, &ImagenFondo, &PanelLuz, &Panel, &Flechas, &FlechasProductoLuz,
        &FlechasProducto, &FlechasTexto, &FlechasTextoLuz})
    *b = platform::Bitmap();
  Zonas.Clear();
  Articulos.Clear();
  Historial.Clear();
  Preparada = false;
  // Withdrawn also when the screen was never prepared; withdrawing a file never added is
  // harmless.
  for (const char* fichero : kFicherosFuente)
    platform::RemoveFontResource(RutaRelativa(fichero, Ruta));
  // Page 0 gives exit code 2, clear of the 0 of an ordinary exit and the 1 of a failed start.
  if (IrAWeb) platform::Application::Get().exit_code = PaginaWeb + 2;
}

}  // namespace brindock
