/*
 * Scans the image's top row for pixels matching pixel (0, 0), counting every match but storing
 * positions only while the array has room.
 */
#include "formats/fuente_tira.h"

namespace formats {

MarcasTira LeeMarcas(const platform::Bitmap& imagen) {
  MarcasTira m;
  if (imagen.Width() <= 0 || imagen.Height() <= 0) return m;
  const platform::Color marcador = imagen.Pixel(0, 0);
  for (int x = 1; x < imagen.Width(); ++x) {
    if (imagen.Pixel(x, 0) != marcador) continue;
    ++m.marcadores;
    if (m.marcadores <= kLimitesTira) m.limites[static_cast<size_t>(m.marcadores)] = x;
  }
  return m;
}

}  // namespace formats
