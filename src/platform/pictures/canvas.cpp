#include "platform/pictures/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pictures/bitmap.h"

namespace platform {

Color Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->width || y >= surface_->height) return clBlack;
  return surface_->At(x, y);
}

void Canvas::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= surface_->width || y >= surface_->height) return;
  surface_->At(x, y) = c & 0x00FFFFFFu;
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  const Surface* src = &bitmap.GetSurface();
  Surface copy;
  if (src == surface_) {  // drawing a bitmap onto its own canvas
    copy = *src;
    src = &copy;
  }
  const Rect dst = RectXYWH(x, y, src->width, src->height).Intersect(surface_->Bounds());
  if (dst.Empty()) return;
  const bool skip = bitmap.transparent;
  const Color key = bitmap.transparent_color & 0x00FFFFFFu;
  for (int ty = dst.top; ty < dst.bottom; ++ty) {
    const Color* from =
        src->pixels.data() + static_cast<size_t>(ty - y) * src->width + (dst.left - x);
    Color* to = &surface_->At(dst.left, ty);
    if (!skip) {
      std::memcpy(to, from, static_cast<size_t>(dst.Width()) * sizeof(Color));
      continue;
    }
    for (int i = 0; i < dst.Width(); ++i) to[i] = from[i] == key ? to[i] : from[i];
  }
}

void Canvas::DrawPage(Bitmap&& page) {
  Surface& pixels = page.GetSurface();
  if (!page.transparent && &pixels != surface_ && pixels.width == surface_->width &&
      pixels.height == surface_->height) {
    std::swap(surface_->pixels, pixels.pixels);
  } else {
    Draw(0, 0, page);
  }
  page.SetSize(0, 0);
}

namespace {

// One axis of a nearest-pixel stretch: destination index i (0 <= i < |dst_len|) of a copy
// whose signed lengths may be negative (a mirrored copy).
struct Axis {
  int dst_start;  // first destination coordinate (the exclusive edge already handled)
  int dst_step;   // +1 or -1
  int src_start;
  int src_step;
  long long src_len;  // absolute
  long long dst_len;  // absolute
  int Dst(int i) const { return dst_start + dst_step * i; }
  int Src(int i) const {
    return src_start + src_step * static_cast<int>((static_cast<__int128>(i) * src_len) / dst_len);
  }
};

Axis MakeAxis(int dst_a, int dst_b, int src_a, int src_b) {
  Axis axis{};
  axis.dst_len = std::llabs(static_cast<long long>(dst_b) - dst_a);
  axis.src_len = std::llabs(static_cast<long long>(src_b) - src_a);
  // A mirrored copy walks one of the rectangles from its far edge back.
  const bool mirror = (dst_b < dst_a) != (src_b < src_a);
  const int dst_lo = std::min(dst_a, dst_b);
  const int src_lo = std::min(src_a, src_b);
  axis.dst_start = dst_lo;
  axis.dst_step = 1;
  if (mirror) {
    axis.src_start = src_lo + static_cast<int>(axis.src_len) - 1;
    axis.src_step = -1;
  } else {
    axis.src_start = src_lo;
    axis.src_step = 1;
  }
  return axis;
}

}  // namespace

void Canvas::CopyRect(const Rect& dst, const Canvas& src, const Rect& src_rect) {
  const Axis ax = MakeAxis(dst.left, dst.right, src_rect.left, src_rect.right);
  const Axis ay = MakeAxis(dst.top, dst.bottom, src_rect.top, src_rect.bottom);
  if (ax.dst_len == 0 || ay.dst_len == 0 || ax.src_len == 0 || ay.src_len == 0) return;

  const Surface* from = &src.GetSurface();
  // Only destination pixels inside this canvas are visited.
  long long i0 = std::max(0LL, -static_cast<long long>(ax.dst_start));
  long long i1 = std::min(ax.dst_len, static_cast<long long>(surface_->width) - ax.dst_start);
  long long j0 = std::max(0LL, -static_cast<long long>(ay.dst_start));
  long long j1 = std::min(ay.dst_len, static_cast<long long>(surface_->height) - ay.dst_start);

  if (ax.src_len == ax.dst_len && ay.src_len == ay.dst_len && ax.src_step == 1 &&
      ay.src_step == 1) {
    // Same size, not mirrored (nearly every copy): whole rows, clipped to the source too.
    i0 = std::max(i0, -static_cast<long long>(ax.src_start));
    i1 = std::min(i1, static_cast<long long>(from->width) - ax.src_start);
    j0 = std::max(j0, -static_cast<long long>(ay.src_start));
    j1 = std::min(j1, static_cast<long long>(from->height) - ay.src_start);
    if (i0 >= i1 || j0 >= j1) return;
    const size_t bytes = static_cast<size_t>(i1 - i0) * sizeof(Color);
    auto row = [&](long long j) {
      const size_t to = static_cast<size_t>(ay.dst_start + j) * surface_->width + ax.dst_start + i0;
      const size_t at = static_cast<size_t>(ay.src_start + j) * from->width + ax.src_start + i0;
      std::memmove(surface_->pixels.data() + to, from->pixels.data() + at, bytes);
    };
    // Within one canvas, rows moving down are copied from the bottom up.
    if (from == surface_ && ay.dst_start > ay.src_start) {
      for (long long j = j1 - 1; j >= j0; --j) row(j);
    } else {
      for (long long j = j0; j < j1; ++j) row(j);
    }
    return;
  }

  Surface copy;
  if (from == surface_) {  // overlapping stretch within one canvas: read from a snapshot
    copy = *from;
    from = &copy;
  }
  if (i0 >= i1 || j0 >= j1) return;
  // The source column of each destination column, worked out once for all rows.
  std::vector<int> columns(static_cast<size_t>(i1 - i0));
  for (long long i = i0; i < i1; ++i)
    columns[static_cast<size_t>(i - i0)] = ax.Src(static_cast<int>(i));
  for (long long j = j0; j < j1; ++j) {
    const int sy = ay.Src(static_cast<int>(j));
    if (sy < 0 || sy >= from->height) continue;
    const int dy = ay.Dst(static_cast<int>(j));
    for (long long i = i0; i < i1; ++i) {
      const int sx = columns[static_cast<size_t>(i - i0)];
      if (sx < 0 || sx >= from->width) continue;
      surface_->At(ax.Dst(static_cast<int>(i)), dy) = from->At(sx, sy);
    }
  }
}

void Canvas::FillRect(const Rect& r) {
  const Rect area = r.Intersect(surface_->Bounds());
  if (area.Empty()) return;
  const Color c = brush_color & 0x00FFFFFFu;
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(&surface_->At(area.left, y), area.Width(), c);
  }
}

}  // namespace platform
