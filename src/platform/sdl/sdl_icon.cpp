#include "platform/sdl/sdl_icon.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {
namespace {

constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kTile = 0xFF1E3A6Eu;     // deep blue, the store's night sky
constexpr std::uint32_t kEdge = 0xFF0F1F3Cu;     // the tile's rim
constexpr std::uint32_t kBag = 0xFFF4EBD0u;      // a paper shopping bag
constexpr std::uint32_t kBagSide = 0xFFD9C89Au;  // its shaded fold
constexpr std::uint32_t kBall = 0xFFF08A24u;     // an orange ball in the bag
constexpr std::uint32_t kSeam = 0xFF7A3E0Cu;     // the ball's seams

}  // namespace

std::vector<std::uint32_t> IconPixels(int size) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, kClear);
  const double s = size;
  const double radius = s * 0.18;  // rounded corners of the tile
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      // Distance outside the rounded tile's inner rectangle.
      const double dx = std::max({radius - cx, cx - (s - radius), 0.0});
      const double dy = std::max({radius - cy, cy - (s - radius), 0.0});
      const double d = std::hypot(dx, dy);
      if (d > radius) continue;
      std::uint32_t c = d > radius - s / 24 ? kEdge : kTile;
      // The bag: a trapezoid body and a handle arc above it.
      const double top = s * 0.40, bottom = s * 0.86;
      const double half = s * (0.24 + 0.04 * (cy - top) / (bottom - top));
      if (cy >= top && cy <= bottom && std::abs(cx - s / 2) <= half)
        c = cx > s / 2 + half * 0.55 ? kBagSide : kBag;
      const double hr = std::hypot(cx - s / 2, cy - top);
      if (cy < top && hr >= s * 0.12 && hr <= s * 0.16) c = kBag;
      // The ball, peeking out of the bag's mouth.
      const double br = std::hypot(cx - s * 0.58, cy - s * 0.42);
      if (br <= s * 0.15) {
        c = kBall;
        if (std::abs(cx - s * 0.58) < s / 48 || std::abs(cy - s * 0.42) < s / 48) c = kSeam;
      }
      px[static_cast<std::size_t>(y) * size + x] = c;
    }
  return px;
}

void SetWindowIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  std::vector<std::uint32_t> pixels = IconPixels(kSize);
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> icon(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ARGB8888));
  if (icon) SDL_SetWindowIcon(window, icon.get());  // SDL copies the pixels
}

}  // namespace platform
