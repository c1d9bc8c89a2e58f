#pragma once
// Half-open rectangles and 0x00RRGGBB colours.
#include <algorithm>
#include <cstdint>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
};

// Left and top inclusive, right and bottom exclusive, as the Windows rectangle copy takes them.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr Rect Intersect(const Rect& o) const {
    return Rect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
  }
  constexpr Rect Offset(int dx, int dy) const {
    return Rect{left + dx, top + dy, right + dx, bottom + dy};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect RectXYWH(int x, int y, int w, int h) {
  return Rect{x, y, x + w, y + h};
}

// 0x00RRGGBB. Pixels of every canvas are opaque colours of this form.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Color(r) << 16) | (Color(g) << 8) | Color(b);
}
constexpr std::uint8_t RedOf(Color c) {
  return (c >> 16) & 0xFF;
}
constexpr std::uint8_t GreenOf(Color c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(Color c) {
  return c & 0xFF;
}

constexpr Color clBlack = Rgb(0, 0, 0);
constexpr Color clWhite = Rgb(255, 255, 255);
constexpr Color clFuchsia = Rgb(255, 0, 255);
constexpr Color clPurple = Rgb(128, 0, 128);

}  // namespace platform
