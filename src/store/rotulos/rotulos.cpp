// The hint line on the name panel and the title strip of catalogue pages.
#include <algorithm>

#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "formats/orden.h"
#include "platform/text/face_substitutes.h"
#include "platform/text/text_drawing.h"
#include "rotulos/fonter.h"
#include "rutas/rutas.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

using formats::kFranjaTitulo;
using formats::kLineaAyuda;
using formats::kNulo;

// The product names' face, a condensed face of the original's machines. Where it is missing
// (on every Linux machine unless a store brings it) a condensed face of the same width stands
// in, so that names fit the strip as they did.
constexpr const char* kFuenteNombre = "Commerce Condensed SSi";
[[maybe_unused]] const bool kSustitutosNombre =
    (platform::AddFaceSubstitutes(kFuenteNombre,
                                  {"Liberation Sans Narrow", "DejaVu Sans Condensed"}),
     true);

// Centres a text of width w in the 165-pixel band that begins at x = 20.
int Centrado(int w) {
  return (165 - w) / 2 + 20;
}

}  // namespace

void TPantalla::Escribe(platform::Canvas& canvas, const std::string& texto, int x, int y,
                        bool sombra) {
  canvas.brush_style = platform::BrushStyle::Clear;
  if (sombra) {
    const platform::Color color_texto = canvas.font.color;
    canvas.font.color = platform::clBlack;
    DrawText(canvas, x + 1, y + 1, texto);
    canvas.font.color = color_texto;
  }
  DrawText(canvas, x, y, texto);
}

void TPantalla::BorraAyuda() {
  const int h = Panel.Height();
  GetCanvas().CopyRect(kLineaAyuda, Panel.GetCanvas(), platform::Rect{33, h - 19, 408, h - 6});
}

void TPantalla::BorraRotulo() {
  GetCanvas().CopyRect(kFranjaTitulo, ImagenBase.GetCanvas(), kFranjaTitulo);
}

namespace {

const platform::Font kFuenteAyuda{"Tahoma", 8, platform::clBlack, platform::fsBold};
constexpr int kAyudaX = 40, kAyudaY = 461;
// Glyphs may reach a little past the text's cell.
constexpr int kMargenLetras = 3;

}  // namespace

void TPantalla::MuestraAyuda(const std::string& texto) {
  // The hint line belongs to the panel: nothing changes while the panel is out.
  if (!PanelVisible) return;
  if (AyudaVisible) {
    BorraAyuda();
    AyudaVisible = false;
  }
  if (texto == kNulo) return;
  GetCanvas().font = kFuenteAyuda;
  Escribe(GetCanvas(), "* " + texto, kAyudaX, kAyudaY, false);
  AyudaVisible = true;
}

platform::Rect TPantalla::AlcanceAyuda(const std::string& texto) const {
  platform::Rect r = kLineaAyuda;
  if (texto == kNulo) return r;
  const int w = TextWidth(kFuenteAyuda, "* " + texto);
  const int h = TextHeight(kFuenteAyuda);
  r = {std::min(r.left, kAyudaX - kMargenLetras), std::min(r.top, kAyudaY - kMargenLetras),
       std::max(r.right, kAyudaX + w + kMargenLetras),
       std::max(r.bottom, kAyudaY + h + kMargenLetras)};
  return r;
}

void TPantalla::MuestraRotulo(const std::string& texto) {
  if (RotuloVisible) {
    BorraRotulo();
    RotuloVisible = false;
  }
  if (texto == kNulo) return;
  TFuente fuente;
  CargaFuente(fuente, RutaRelativa(formats::kFuenteTitulo, Ruta));
  const int w = AnchoTexto(fuente, texto);
  DibujaTexto(fuente, GetCanvas(), Centrado(w), 413, texto);
  LiberaFuente(fuente);
  RotuloVisible = true;
}

void TPantalla::MuestraNombre(const std::string& texto) {
  if (RotuloVisible) {
    BorraRotulo();
    RotuloVisible = false;
  }
  if (texto == kNulo) return;
  GetCanvas().font = platform::Font{kFuenteNombre, 12, platform::clWhite, 0};
  const int w = TextWidth(GetCanvas().font, texto);
  Escribe(GetCanvas(), texto, Centrado(w), 411, true);
  RotuloVisible = true;
}

}  // namespace brindock
