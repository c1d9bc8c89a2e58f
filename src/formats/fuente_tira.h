#pragma once
// Strip fonts (.ftf): a BMP whose top row marks the cell boundaries with the colour of its
// pixel (0, 0); the cells hold the 98 characters of the strip alphabet in order.
#include <array>
#include <cstdint>

#include "platform/pictures/bitmap.h"

namespace formats {

inline constexpr int kCeldasTira = 98;
inline constexpr int kLimitesTira = 100;  // boundaries kept after x = 0

struct MarcasTira {
  // limites[k] is the x of boundary k (k = 1..100); slot 0 holds boundary 0 (x = 0).
  std::array<std::int32_t, kLimitesTira + 1> limites{};
  int marcadores = 0;  // markers found after x = 0 (only the first 100 are kept)
};

MarcasTira LeeMarcas(const platform::Bitmap& imagen);

}  // namespace formats
