// The union of blocks by a two-dimensional difference array: each block adds one at its
// top-left corner and takes one away at the other corners, and running sums over rows and
// columns give how many blocks cover each pixel.
#include "screen/bloques.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace brindock {

void UnionDeBloques::Suma(const platform::Rect& bloque) {
  if (!bloque.Empty()) bloques_.push_back(bloque);
}

std::vector<platform::Rect> UnionDeBloques::Rectangulos(const platform::Rect& limite) const {
  std::vector<platform::Rect> dentro;
  long long area = 0;
  for (const platform::Rect& b : bloques_) {
    const platform::Rect r = b.Intersect(limite);
    if (r.Empty()) continue;
    dentro.push_back(r);
    area += static_cast<long long>(r.Width()) * r.Height();
  }
  const int w = limite.Width(), h = limite.Height();
  // Blocks that add up to no more than the limit's area are copied as they are: that costs
  // less than the sweep below.
  if (area <= static_cast<long long>(w) * h) return dentro;

  // diferencia[(y) * (w + 1) + x], relative to the limit's corner.
  const size_t ancho = static_cast<size_t>(w) + 1;
  std::vector<std::int32_t> diferencia(ancho * (static_cast<size_t>(h) + 1), 0);
  auto en = [&](int x, int y) -> std::int32_t& {
    return diferencia[static_cast<size_t>(y) * ancho + static_cast<size_t>(x)];
  };
  for (const platform::Rect& r : dentro) {
    const int x0 = r.left - limite.left, x1 = r.right - limite.left;
    const int y0 = r.top - limite.top, y1 = r.bottom - limite.top;
    ++en(x0, y0);
    --en(x1, y0);
    --en(x0, y1);
    ++en(x1, y1);
  }
  // Row by row: the column sums so far, summed along the row, count the blocks over a pixel.
  // Runs of covered pixels of consecutive rows that are the same grow into one rectangle.
  std::vector<platform::Rect> salida;
  std::vector<std::int32_t> columnas(ancho, 0);
  std::vector<std::pair<int, int>> tramos, anteriores;
  int desde = 0;  // first row of the runs in `anteriores`
  auto cierra = [&](int hasta) {
    for (const auto& [a, b] : anteriores)
      salida.push_back(platform::Rect{limite.left + a, limite.top + desde, limite.left + b,
                                      limite.top + hasta});
  };
  for (int y = 0; y < h; ++y) {
    tramos.clear();
    std::int32_t cubierto = 0;
    int inicio = -1;
    for (int x = 0; x < w; ++x) {
      columnas[static_cast<size_t>(x)] += en(x, y);
      cubierto += columnas[static_cast<size_t>(x)];
      if (cubierto > 0 && inicio < 0) inicio = x;
      if (cubierto <= 0 && inicio >= 0) {
        tramos.emplace_back(inicio, x);
        inicio = -1;
      }
    }
    if (inicio >= 0) tramos.emplace_back(inicio, w);
    if (tramos != anteriores) {
      cierra(y);
      anteriores.swap(tramos);
      desde = y;
    }
  }
  cierra(h);
  return salida;
}

void UnionDeBloques::Copia(platform::Canvas& destino, const platform::Canvas& fuente) const {
  const platform::Surface& a = destino.GetSurface();
  const platform::Surface& b = fuente.GetSurface();
  // A copy reaches only the pixels inside both canvases.
  const platform::Rect limite{0, 0, std::min(a.width, b.width), std::min(a.height, b.height)};
  if (limite.Empty()) return;
  for (const platform::Rect& r : Rectangulos(limite)) destino.CopyRect(r, fuente, r);
}

std::vector<platform::Rect> Resta(const platform::Rect& a, const platform::Rect& b) {
  const platform::Rect c = a.Intersect(b);
  if (c.Empty()) return a.Empty() ? std::vector<platform::Rect>{} : std::vector{a};
  std::vector<platform::Rect> partes;
  auto suma = [&](const platform::Rect& r) {
    if (!r.Empty()) partes.push_back(r);
  };
  suma({a.left, a.top, a.right, c.top});         // above
  suma({a.left, c.bottom, a.right, a.bottom});   // below
  suma({a.left, c.top, c.left, c.bottom});       // left
  suma({c.right, c.top, a.right, c.bottom});     // right
  return partes;
}

}  // namespace brindock
