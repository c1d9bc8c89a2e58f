// Keyboard play on the screen (the areas Tab moves the pointer to, in order), the product
// description said aloud (F7), and the store author's keys: zone outlines and reloading the
// room from disk.
#include <string>
#include <vector>

#include "formats/geometria.h"
#include "platform/pictures/canvas.h"
#include "platform/pictures/geometry.h"
#include "platform/text/text_drawing.h"
#include "screen/bandera.h"
#include "screen/pantalla.h"
#include "voz/voz.h"

namespace brindock {
namespace {

using platform::Rect;

// Inclusive hit ranges as the pointer tracking tests them, as half-open rectangles.
Rect Alcance(int x1, int y1, int x2, int y2) {
  return Rect{x1, y1, x2 + 1, y2 + 1};
}

// The part of a hit range on the screen (the foot buttons' reach below it).
Rect EnPantalla(const formats::Rango& r) {
  return r.Rectangulo().Intersect(Rect{0, 0, formats::kAnchoPantalla, formats::kAltoPantalla});
}

// The part of a zone the pointer lights it from: outside the name panel's corner, where
// room zones never light. Empty when the whole zone lies in the corner.
Rect FueraDelPanel(const Rect& r) {
  const Rect& esquina = formats::kEsquinaPanel;
  if (r.Intersect(esquina) != r) {
    // Some of it is outside: the rows above the corner, else the columns right of it.
    const Rect arriba = r.Intersect(Rect{0, 0, formats::kAnchoPantalla, esquina.top});
    if (arriba.left < arriba.right && arriba.top < arriba.bottom) return arriba;
    return r.Intersect(Rect{esquina.right, 0, formats::kAnchoPantalla, formats::kAltoPantalla});
  }
  return Rect{};
}

// The foot buttons of the catalogue and product pages: back only with a history.
void BotonesPie(std::vector<Rect>& t, bool volver) {
  for (const formats::BotonPie& b : formats::kBotonesPie)
    if (b.boton != formats::BotonPanel::Volver || volver) t.push_back(EnPantalla(b.toca));
}

}  // namespace

std::vector<Rect> TPantalla::ClickTargets() {
  std::vector<Rect> t;
  if (!Listo) return t;
  const auto volver = !Historial.Empty();
  switch (Modo) {
    case mdImagen:
      // A click anywhere returns.
      t.push_back(Rect{0, 0, formats::kAnchoPantalla, formats::kAltoPantalla});
      break;
    case mdSala:
    case mdVentana: {
      if (CarpetaCatalogo.empty()) {
        for (int i = 0; i < Zonas.Count(); ++i) {
          const TZona& z = *Zonas.Objects(i);
          Rect r = Alcance(z.X1, z.Y1, z.X2, z.Y2);
          if (Modo == mdSala) r = FueraDelPanel(r);
          if (r.left < r.right && r.top < r.bottom) t.push_back(r);
        }
      }
      if (Modo == mdSala && PanelVisible) {
        const int T = formats::kAltoPantalla - Panel.Height();
        for (const formats::GeometriaBoton& b : formats::kBotonesPanel) {
          // Back only with a history; a room button only where the room file gives it.
          if (b.boton == formats::BotonPanel::Volver && !volver) continue;
          if (b.sala > 0) {
            const size_t k = static_cast<size_t>(b.sala - 1);
            if (k >= BotonesPanel.size() || BotonesPanel[k] == '-') continue;
          }
          t.push_back(Alcance(b.toca.x1, T + b.toca.y1, b.toca.x2, T + b.toca.y2));
        }
      }
      break;
    }
    case mdCatalogo: {
      for (size_t k = 0; k < formats::kCasillasArticulo.size(); ++k)
        if (PrimerArticulo + static_cast<int>(k) < Articulos.Count())
          t.push_back(formats::kCasillasArticulo[k].Rectangulo());
      if (PrimerArticulo > 3) t.push_back(EnPantalla(formats::kFlechaPaginaAnterior.toca));
      if (PrimerArticulo + 4 < Articulos.Count())
        t.push_back(EnPantalla(formats::kFlechaPaginaSiguiente.toca));
      BotonesPie(t, volver);
      break;
    }
    case mdProducto:
      if (ArticuloActual > 0) t.push_back(EnPantalla(formats::kFlechaProductoAnterior.toca));
      if (ArticuloActual < Articulos.Count() - 1)
        t.push_back(EnPantalla(formats::kFlechaProductoSiguiente.toca));
      t.push_back(EnPantalla(formats::kFlechaTextoArriba.toca));
      t.push_back(EnPantalla(formats::kFlechaTextoAbajo.toca));
      BotonesPie(t, volver);
      break;
  }
  return t;
}

void TPantalla::AlternaContornos() {
  Contornos = !Contornos;
  if (!Contornos) {
    Repaint();  // the mode drawn again, without the outlines
    return;
  }
  platform::Canvas& c = GetCanvas();
  const platform::Font antes = c.font;
  c.font = platform::Font{"DejaVu Sans Mono", 8, platform::clWhite, 0};
  for (int i = 0; i < Zonas.Count(); ++i) {
    const TZona& z = *Zonas.Objects(i);
    const Rect r{z.X1, z.Y1, z.X2 + 1, z.Y2 + 1};
    c.brush_color = platform::clFuchsia;
    c.FillRect(Rect{r.left, r.top, r.right, r.top + 1});
    c.FillRect(Rect{r.left, r.bottom - 1, r.right, r.bottom});
    c.FillRect(Rect{r.left, r.top, r.left + 1, r.bottom});
    c.FillRect(Rect{r.right - 1, r.top, r.right, r.bottom});
    const std::string rotulo = std::string(1, static_cast<char>('A' + i)) + " " + Zonas.Strings(i);
    c.brush_color = platform::clBlack;
    c.FillRect(Rect{r.left + 1, r.top + 1, r.left + 3 + TextWidth(c.font, rotulo), r.top + 14});
    DrawText(c, r.left + 2, r.top + 1, rotulo);
  }
  c.font = antes;
  PresentFrame();
}

void TPantalla::RecargaSala() {
  if (SalaActual.empty()) return;
  Contornos = false;
  // The same room again: the back-button history is left as it is.
  const Bandera volviendo(VolviendoAtras);
  CargaSala(SalaActual);
}

void TPantalla::DiDescripcion() {
  if (Modo != mdProducto || ArticuloActual < 0 || ArticuloActual >= Articulos.Count()) return;
  // Asked for: said again however often the key is pressed.
  if (Voz* voz = Voz::Actual())
    voz->Repite("descripcion", Articulos.Objects(ArticuloActual)->Descripcion);
}

}  // namespace brindock
