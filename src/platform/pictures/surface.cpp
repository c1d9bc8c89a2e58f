#include "platform/pictures/surface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {
namespace {

// A large block of pixels lands in memory the process never touched: asking the kernel for all
// its pages in one call costs about a quarter less than taking them one page fault at a time.
// Kernels before 5.14 refuse the call, and the pages then come as they are touched.
void Prefault(std::vector<Color>& v, size_t count) {
  constexpr size_t kLarge = 256 * 1024;
  if (count * sizeof(Color) < kLarge) return;
  constexpr std::uintptr_t kPage = 4096;
  const auto begin = (reinterpret_cast<std::uintptr_t>(v.data()) + kPage - 1) & ~(kPage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(v.data() + count) & ~(kPage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

std::vector<Color> Fresh(size_t count) {
  std::vector<Color> fresh;
  fresh.reserve(count);
  Prefault(fresh, count);
  return fresh;
}

}  // namespace

Surface::Surface(int w, int h, Color fill) {
  Resize(w, h, fill);
}

// Keeps the overlapping top-left part; new area takes the fill colour.
void Surface::Resize(int w, int h, Color fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width && h == height) return;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<Color> fresh = Fresh(count);
  fresh.assign(count, fill);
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

void Surface::Reshape(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  // Growing: fresh memory, and no copy of pixels that are about to be written over.
  if (count > pixels.capacity()) pixels = Fresh(count);
  pixels.resize(count);
  width = w;
  height = h;
}

}  // namespace platform
