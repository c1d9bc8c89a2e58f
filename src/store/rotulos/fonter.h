#pragma once
// Strip fonts: hand-drawn lettering kept in one picture, glyph cells separated by marker
// pixels in the top row. The caller owns each loaded font.
#include <array>
#include <cstdint>
#include <string>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"

namespace brindock {

struct TFuente {
  platform::Bitmap Imagen;
  // Limites[k] is the x of boundary k (k = 1..100); slot 0 holds boundary 0 (x = 0).
  std::array<std::int32_t, 101> Limites{};
  int Marcadores = 0;  // markers found after x = 0 (only the first 100 are kept)
  bool Cargada = false;
};

// The 98 characters of the strip fonts, in cell order (Windows-1252).
extern const char Alfabeto[98];

void CargaFuente(TFuente& fuente, const std::string& fichero);
void LiberaFuente(TFuente& fuente);
int DibujaLetra(TFuente& fuente, platform::Canvas& canvas, int x, int y, char letra);
int AnchoLetra(const TFuente& fuente, char letra);
void DibujaTexto(TFuente& fuente, platform::Canvas& canvas, int x, int y, const std::string& texto);
int AnchoTexto(const TFuente& fuente, const std::string& texto);

}  // namespace brindock
