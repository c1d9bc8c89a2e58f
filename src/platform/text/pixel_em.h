#pragma once
// Point sizes are drawn at 96 DPI, the store's screen: pixel em = round(points * 96 / 72),
// so 8 pt is an 11-pixel em. A negative size counts as its magnitude; the em is at least 1
// and at most kMaxPixelEm, which bounds the memory a single glyph can take.

namespace platform {

constexpr int kMaxPixelEm = 512;

constexpr int PixelEm(int points) {
  const long long p = points < 0 ? -static_cast<long long>(points) : points;
  const long long em = (p * 96 + 36) / 72;
  return em < 1 ? 1 : em > kMaxPixelEm ? kMaxPixelEm : static_cast<int>(em);
}

}  // namespace platform
