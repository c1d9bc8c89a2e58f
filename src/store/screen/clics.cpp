// Clicks and zone blinking. The click handler never tests coordinates: it acts on the hover
// flags and the lit zones that the pointer tracking left behind.
#include <string>

#include "catalogue/elecciones.h"
#include "dialogs/web.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "formats/orden.h"
#include "formats/sala.h"
#include "platform/window/forms.h"
#include "platform/window/input.h"
#include "platform/window/system.h"
#include "screen/bandera.h"
#include "screen/pantalla.h"
#include "screen/pregunta.h"

namespace brindock {

// The click steps, in their order. Each acts on the hover flags left by the last pointer move.
void TPantalla::FormClick() {
  if (Modo == mdImagen) {
    VuelveDeImagen();
    return;
  }
  if (Modo == mdCatalogo || Modo == mdProducto)
    ClicFlechas();
  else
    ClicZona();
  // In every mode, as it stands after the step above.
  ClicArticulos();
  ClicVolver();
  ClicSalir();
  ClicWeb();
  ClicBotones();
}

// A picture of command E is clicked away: back to the room it covered.
void TPantalla::VuelveDeImagen() {
  Modo = ModoAnterior;
  GetCanvas().Draw(0, 0, ImagenBase);
  if (Modo != mdCatalogo && Modo != mdProducto && Modo != mdVentana) {
    PanelVisible = false;
    MuestraPanel();
  }
  for (int i = 0; i < Zonas.Count(); ++i) Zonas.Objects(i)->Encendida = false;
  SigueRaton(RatonX, RatonY);
}

// The product, description and page arrows of catalogue and product pages.
void TPantalla::ClicFlechas() {
  if (SobreProductoSiguiente) {
    ArticuloActual += 1;
    DibujaProducto();
    SobreProductoSiguiente = false;
  }
  if (SobreProductoAnterior) {
    ArticuloActual -= 1;
    DibujaProducto();
    SobreProductoAnterior = false;
  }
  // The description arrows stay lit: every further click scrolls again.
  if (SobreTextoArriba) {
    Memo.KeyDown(platform::Key::Up);
    Memo.KeyDown(platform::Key::Up);
  }
  if (SobreTextoAbajo) {
    Memo.KeyDown(platform::Key::Down);
    Memo.KeyDown(platform::Key::Down);
  }
  if (SobrePaginaAnterior && PrimerArticulo > 3) {
    PrimerArticulo -= 4;
    DibujaCatalogo();
    SobrePaginaAnterior = false;
  }
  if (SobrePaginaSiguiente && PrimerArticulo + 4 < Articulos.Count()) {
    PrimerArticulo += 4;
    DibujaCatalogo();
    SobrePaginaSiguiente = false;
  }
}

// Only the first lit zone runs, even where lit zones overlap.
void TPantalla::ClicZona() {
  for (int i = 0; i < Zonas.Count(); ++i) {
    if (Zonas.Objects(i)->Encendida) {
      const std::string orden = Zonas.Strings(i);
      TocaSonido(formats::kNombreSonidoClic);
      EjecutaOrden(orden);
      return;
    }
  }
}

// Catalogue items open their product page; in the boat and wakeboard catalogues the item
// also becomes the choice.
void TPantalla::ClicArticulos() {
  bool* articulos[] = {&SobreArticulo1, &SobreArticulo2, &SobreArticulo3, &SobreArticulo4};
  for (int n = 0; n < 4; ++n) {
    if (!*articulos[n]) continue;
    *articulos[n] = false;
    const int i = PrimerArticulo + n;
    if (const CatalogoConEleccion* c = EleccionDe(Titulo); c && i >= 0 && i < c->Elegibles)
      this->*(c->Elegido) = i;
    ArticuloActual = i;
    DibujaProducto();
  }
}

void TPantalla::ClicVolver() {
  if (!SobreVolver) return;
  if (Modo == mdProducto) {
    DibujaCatalogo();
  } else {
    const int ultima = Historial.Count() - 1;
    const std::string sala = Historial.Strings(ultima);
    Historial.Delete(ultima);
    EscondePanel();
    {
      // A failed load must not leave later loads believing they go back.
      const Bandera volviendo(VolviendoAtras);
      CargaSala(sala);
    }
    MuestraPanel();
  }
  SobreVolver = false;
}

void TPantalla::ClicSalir() {
  if (!SobreSalir) return;
  if (Modo == mdSala) EscondePanel();
  if (Pregunta(kPreguntaSalir.Linea1, kPreguntaSalir.Linea2, kPreguntaSalir.Linea3, kEstiloPanel) ==
      platform::mrYes) {
    Close();
  } else if (Modo == mdSala) {
    Repaint();
    MuestraPanel();
  }
}

void TPantalla::ClicWeb() {
  if (!SobreWeb) return;
  if (Modo == mdSala) EscondePanel();
  if (Pregunta(kPreguntaWeb.Linea1, kPreguntaWeb.Linea2, kPreguntaWeb.Linea3, kEstiloPanel) ==
      platform::mrYes) {
    {
      auto web = platform::MakeForm<TWebForm>();
      web->Ruta = Ruta;
      web->ShowModal();
      // Whatever ended the dialog, the last choice the pointer passed over is taken.
      PaginaWeb = web->Pagina;
    }
    IrAWeb = true;
    Close();
  } else if (Modo == mdSala) {
    Repaint();
    MuestraPanel();
  }
}

// Room buttons run the command of the zone their character names; no click sound.
void TPantalla::ClicBotones() {
  bool* botones[] = {&SobreBoton1, &SobreBoton2, &SobreBoton3, &SobreBoton4};
  int boton = -1;
  for (int n = 0; n < 4; ++n) {
    if (*botones[n]) {
      boton = n;
      break;
    }
  }
  if (boton < 0) return;
  for (bool* b : botones) *b = false;
  if (static_cast<size_t>(boton) < BotonesPanel.size() &&
      BotonesPanel[boton] != formats::kBotonSinZona) {
    const std::string orden = Zonas.Strings(formats::ZonaDeBoton(BotonesPanel[boton]));
    EjecutaOrden(orden);
  }
}

void TPantalla::FormMouseUp(platform::MouseButton button, platform::ShiftState, int x, int y) {
  const bool enPanel = Modo != mdVentana && formats::EnEsquinaPanel(x, y);
  if (button == platform::MouseButton::Right && Modo != mdImagen && !enPanel) ParpadeaZonas();
}

void TPantalla::ParpadeaZonas() {
  Repaint();
  for (int vez = 0; vez < 6; ++vez) {
    DibujaZonas(true, [](const TZona& z) { return z.Ayuda != formats::kNulo; });
    PresentFrame();
    platform::Sleep(100);
    DibujaZonas(false, [](const TZona&) { return true; });
    PresentFrame();
    platform::Sleep(100);
  }
  DibujaZonas(true, MostradaEncendida);
}

void TPantalla::TocaSonido(const std::string& fichero) {
  platform::PlaySound(Ruta + formats::kCarpetaSonidos + fichero);
}

}  // namespace brindock
