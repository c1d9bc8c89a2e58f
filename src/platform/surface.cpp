/*
 * Sizes a row-major pixel buffer with no padding between rows, keeping its length equal to width *
 * height; negative dimensions count as zero.
 */
#include "platform/surface.h"

#include <algorithm>

namespace platform {

Surface::Surface(int w, int h, Color fill) {
  Resize(w, h, fill);
}

// Keeps the overlapping top-left part; new area takes the fill colour.
void Surface::Resize(int w, int h, Color fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width && h == height) return;
  std::vector<Color> fresh(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
  const int keep_w = std::min(w, width);
  const int keep_h = std::min(h, height);
  for (int y = 0; y < keep_h; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, keep_w,
                fresh.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  pixels = std::move(fresh);
  width = w;
  height = h;
}

// Pixels keep their place in the buffer, not their coordinates: when 4x2 becomes 2x4, the old
// pixel (2, 0) is found at (0, 1).
void Surface::Reshape(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  width = w;
  height = h;
}

}  // namespace platform
