// The union of blocks: a few are copied as they are; many are swept row by row from a
// two-dimensional difference array, recounting only the rows where some block begins or ends.
#include "screen/bloques.h"

#include <algorithm>
#include <utility>

namespace brindock {
namespace {

platform::Rect Alcance(const platform::Canvas& destino, const platform::Bitmap& fuente) {
  const platform::Surface& a = destino.GetSurface();
  return {0, 0, std::min(a.width, fuente.Width()), std::min(a.height, fuente.Height())};
}

}  // namespace

UnionDeBloques::UnionDeBloques(const platform::Rect& limite) : limite_(limite) {}

UnionDeBloques::UnionDeBloques(const platform::Canvas& destino, const platform::Bitmap& fuente)
    : UnionDeBloques(Alcance(destino, fuente)) {}

void UnionDeBloques::Anota(const platform::Rect& r) {
  ultimo_ = r;
  if (barrido_) {
    Esquinas(r);
    return;
  }
  bloques_.push_back(r);
  area_ += static_cast<long long>(r.Width()) * r.Height();
  // Copying them as they are would cost more than sweeping the limit once.
  if (area_ > static_cast<long long>(limite_.Width()) * limite_.Height()) PasaAlBarrido();
}

void UnionDeBloques::PasaAlBarrido() {
  barrido_ = true;
  const size_t w = static_cast<size_t>(limite_.Width()), h = static_cast<size_t>(limite_.Height());
  diferencia_.assign((w + 1) * (h + 1), 0);
  filas_.assign(h + 1, 0);
  for (const platform::Rect& r : bloques_) Esquinas(r);
  std::vector<platform::Rect>().swap(bloques_);
}

void UnionDeBloques::Esquinas(const platform::Rect& r) {
  const size_t ancho = static_cast<size_t>(limite_.Width()) + 1;
  const size_t x0 = static_cast<size_t>(r.left - limite_.left);
  const size_t x1 = static_cast<size_t>(r.right - limite_.left);
  const size_t y0 = static_cast<size_t>(r.top - limite_.top);
  const size_t y1 = static_cast<size_t>(r.bottom - limite_.top);
  ++diferencia_[y0 * ancho + x0];
  --diferencia_[y0 * ancho + x1];
  --diferencia_[y1 * ancho + x0];
  ++diferencia_[y1 * ancho + x1];
  filas_[y0] = filas_[y1] = 1;
}

std::vector<platform::Rect> UnionDeBloques::Rectangulos() const {
  if (!barrido_) return bloques_;
  const int w = limite_.Width(), h = limite_.Height();
  const size_t ancho = static_cast<size_t>(w) + 1;
  // Runs of covered pixels that stay the same from row to row grow into one rectangle; the
  // runs change only on the rows where some block begins or ends.
  std::vector<platform::Rect> salida;
  std::vector<std::int32_t> columnas(ancho, 0);
  std::vector<std::pair<int, int>> tramos, anteriores;
  int desde = 0;  // first row of the runs in `anteriores`
  auto cierra = [&](int hasta) {
    for (const auto& [a, b] : anteriores)
      salida.push_back(platform::Rect{limite_.left + a, limite_.top + desde, limite_.left + b,
                                      limite_.top + hasta});
  };
  for (int y = 0; y < h; ++y) {
    if (!filas_[static_cast<size_t>(y)]) continue;
    const std::int32_t* fila = diferencia_.data() + static_cast<size_t>(y) * ancho;
    tramos.clear();
    std::int32_t cubierto = 0;
    int inicio = -1;
    for (int x = 0; x < w; ++x) {
      cubierto += (columnas[static_cast<size_t>(x)] += fila[x]);
      if (cubierto > 0) {
        if (inicio < 0) inicio = x;
      } else if (inicio >= 0) {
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

void UnionDeBloques::Copia(platform::Canvas& destino, const platform::Bitmap& fuente) const {
  if (Vacia()) return;
  const platform::Canvas& origen = fuente.GetCanvas();
  for (const platform::Rect& r : Rectangulos()) destino.CopyRect(r, origen, r);
}

std::vector<platform::Rect> Resta(const platform::Rect& a, const platform::Rect& b) {
  const platform::Rect c = a.Intersect(b);
  if (c.Empty()) return a.Empty() ? std::vector<platform::Rect>{} : std::vector{a};
  std::vector<platform::Rect> partes;
  auto suma = [&](const platform::Rect& r) {
    if (!r.Empty()) partes.push_back(r);
  };
  suma({a.left, a.top, a.right, c.top});        // above
  suma({a.left, c.bottom, a.right, a.bottom});  // below
  suma({a.left, c.top, c.left, c.bottom});      // left
  suma({c.right, c.top, a.right, c.bottom});    // right
  return partes;
}

}  // namespace brindock
