#pragma once
// A block of opaque 0x00RRGGBB pixels, row-major, top row first.
#include <cstdint>
#include <vector>

#include "platform/pictures/geometry.h"

namespace platform {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  Surface() = default;
  Surface(int w, int h, Color fill = clBlack);
  void Resize(int w, int h, Color fill = clBlack);
  // W x H with pixels of no particular value, for a writer that sets every one of them: the
  // pixels held are reused when there are as many.
  void Reshape(int w, int h);
  Rect Bounds() const { return Rect{0, 0, width, height}; }
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Color& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace platform
