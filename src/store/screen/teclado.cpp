// Keyboard play on the screen (the areas Tab moves the pointer to, in order), the product
// description said aloud (F7), and the store author's keys: zone outlines and reloading the
// room from disk.
#include <string>
#include <vector>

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

// The part of a zone the pointer lights it from: outside the name panel's corner, where
// room zones never light. Empty when the whole zone lies in the corner.
Rect FueraDelPanel(const Rect& r) {
  const Rect esquina{0, 368, 416, 480};
  if (r.Intersect(esquina) != r) {
    // Some of it is outside: the rows above the corner, else the columns right of it.
    const Rect arriba = r.Intersect(Rect{0, 0, 640, 368});
    if (arriba.left < arriba.right && arriba.top < arriba.bottom) return arriba;
    return r.Intersect(Rect{416, 0, 640, 480});
  }
  return Rect{};
}

}  // namespace

std::vector<Rect> TPantalla::ClickTargets() {
  std::vector<Rect> t;
  if (!Listo) return t;
  const auto volver = !Historial.Empty();
  switch (Modo) {
    case mdImagen:
      t.push_back(Rect{0, 0, 640, 480});  // a click anywhere returns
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
        const int T = 480 - Panel.Height();
        auto boton = [this](size_t k) { return k < BotonesPanel.size() && BotonesPanel[k] != '-'; };
        if (volver) t.push_back(Alcance(10, T + 61, 64, T + 106));
        t.push_back(Alcance(69, T + 61, 123, T + 106));
        t.push_back(Alcance(128, T + 61, 182, T + 106));
        if (boton(0)) t.push_back(Alcance(226, T + 37, 246, T + 53));
        if (boton(1)) t.push_back(Alcance(245, T + 50, 270, T + 65));
        if (boton(2)) t.push_back(Alcance(223, T + 62, 250, T + 84));
        if (boton(3)) t.push_back(Alcance(202, T + 49, 227, T + 65));
      }
      break;
    }
    case mdCatalogo: {
      const Rect articulos[] = {Alcance(266, 133, 396, 233), Alcance(436, 163, 566, 263),
                                Alcance(266, 273, 396, 373), Alcance(436, 303, 566, 403)};
      for (int k = 0; k < 4; ++k)
        if (PrimerArticulo + k < Articulos.Count()) t.push_back(articulos[k]);
      if (PrimerArticulo > 3) t.push_back(Alcance(595, 86, 639, 151));
      if (PrimerArticulo + 4 < Articulos.Count()) t.push_back(Alcance(595, 421, 639, 479));
      if (volver) t.push_back(Alcance(10, 438, 64, 479));
      t.push_back(Alcance(69, 438, 123, 479));
      t.push_back(Alcance(128, 438, 182, 479));
      break;
    }
    case mdProducto:
      if (ArticuloActual > 0) t.push_back(Alcance(589, 165, 638, 229));
      if (ArticuloActual < Articulos.Count() - 1) t.push_back(Alcance(589, 230, 638, 294));
      t.push_back(Alcance(526, 360, 550, 387));
      t.push_back(Alcance(526, 388, 550, 414));
      if (volver) t.push_back(Alcance(10, 438, 64, 479));
      t.push_back(Alcance(69, 438, 123, 479));
      t.push_back(Alcance(128, 438, 182, 479));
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
