/*
 * Draws anti-aliased shapes, textures and text onto a bitmap. Round shapes and lines work alike:
 * ForBox visits the pixels around the shape, a distance to the outline becomes a coverage from 0
 * to 1, and Blend mixes the colour in by that amount. Polygons go through Rasterise, which counts
 * samples instead. Colour arithmetic runs in doubles and returns to bytes through Channel. Pixels
 * are changed in place, so later calls cover earlier ones and callers must draw from back to
 * front.
 */
#include "storegen/raster.h"
#include "platform/text/text_drawing.h"
#include "storegen/faces.h"

#include <algorithm>
#include <cmath>

namespace storegen {
namespace {

double Clamp01(double v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Clamps before rounding, because a value outside 0 to 255 would wrap when narrowed to a byte: 270
// must end as 255, not 14.
std::uint8_t Channel(double v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// A small integer hash, so grain is the same on every run and every machine.
unsigned Hash(unsigned x, unsigned y, unsigned seed) {
  unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Runs f(x, y, px, py) over the pixels of the box, clipped, with px/py the pixel centre.
template <class F>
void ForBox(Bitmap& b, double left, double top, double right, double bottom, F f) {
  // One pixel is added on each side because soft edges reach half a pixel past the outline; x1 and
  // y1 are exclusive. A shape wholly outside the bitmap leaves an empty range.
  int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
  int x1 = std::min(b.Width(), static_cast<int>(std::ceil(right)) + 1);
  int y1 = std::min(b.Height(), static_cast<int>(std::ceil(bottom)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f(x, y, x + 0.5, y + 0.5);
}

// Gives a signed distance: negative inside, 0 on the outline, positive outside. The box is shrunk
// by the radius, measured, and the radius taken off again. For a 10 x 10 box at the origin with
// radius 2, the centre gives -3 - 2 = -5 and the point (12, 5) gives 4 - 2 = 2.
double RoundBoxDistance(double px, double py, double left, double top, double right, double bottom,
                        double radius) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Coverage of each pixel of a polygon, by 4 x 4 samples and the non-zero rule.
template <class F>
void Rasterise(Bitmap& b, const std::vector<Pt>& pts, F f) {
  if (pts.size() < 3) return;
  double minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
  for (const Pt& p : pts) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minx)));
  int x1 = std::min(b.Width(), static_cast<int>(std::ceil(maxx)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(miny)));
  int y1 = std::min(b.Height(), static_cast<int>(std::ceil(maxy)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<int> count(static_cast<size_t>(x1 - x0));
  std::vector<std::pair<double, int>> cross;
  for (int y = y0; y < y1; ++y) {
    std::fill(count.begin(), count.end(), 0);
    for (int j = 0; j < 4; ++j) {
      double sy = y + (j + 0.5) / 4;
      cross.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& c = pts[(i + 1) % pts.size()];
        // Each edge includes its upper end and excludes its lower one, so a vertex on the sample
        // row is counted once where the outline passes through it. Horizontal edges never match,
        // which keeps the division below away from zero.
        if ((a.y <= sy && c.y > sy) || (c.y <= sy && a.y > sy)) {
          double t = (sy - a.y) / (c.y - a.y);
          cross.push_back({a.x + t * (c.x - a.x), c.y > a.y ? 1 : -1});
        }
      }
      std::sort(cross.begin(), cross.end());
      int winding = 0;
      for (size_t k = 0; k + 1 < cross.size(); ++k) {
        // Crossings are sorted by x, so the running sum tells how often the outline wraps the gap
        // to the next crossing; only a sum of 0 is outside.
        winding += cross[k].second;
        if (winding == 0) continue;
        double xa = cross[k].first, xb = cross[k + 1].first;
        int pa = std::max(x0, static_cast<int>(std::floor(xa)));
        int pb = std::min(x1 - 1, static_cast<int>(std::floor(xb)));
        for (int x = pa; x <= pb; ++x)
          for (int i = 0; i < 4; ++i) {
            double sx = x + (i + 0.5) / 4;
            // The half-open test keeps a sample on a shared crossing from being counted twice, so
            // a pixel's count stays within 16 and its coverage within 1.
            if (sx >= xa && sx < xb) ++count[static_cast<size_t>(x - x0)];
          }
      }
    }
    for (int x = x0; x < x1; ++x) {
      int n = count[static_cast<size_t>(x - x0)];
      if (n) f(x, y, n / 16.0);
    }
  }
}

}  // namespace

Color Mix(Color a, Color b, double t) {
  t = Clamp01(t);
  return Rgb(Channel(platform::RedOf(a) + (platform::RedOf(b) - platform::RedOf(a)) * t),
             Channel(platform::GreenOf(a) + (platform::GreenOf(b) - platform::GreenOf(a)) * t),
             Channel(platform::BlueOf(a) + (platform::BlueOf(b) - platform::BlueOf(a)) * t));
}

Color Scale(Color c, double f) {
  return Rgb(Channel(platform::RedOf(c) * f), Channel(platform::GreenOf(c) * f),
             Channel(platform::BlueOf(c) * f));
}

Color Lighten(Color c, double t) {
  return Mix(c, platform::clWhite, t);
}

void Blend(Bitmap& b, int x, int y, Color c, double alpha) {
  if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height() || alpha <= 0) return;
  Color& p = b.GetSurface().At(x, y);
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Fill(Bitmap& b, const Rect& r, Color c) {
  Rect k = r.Intersect(b.GetSurface().Bounds());
  for (int y = k.top; y < k.bottom; ++y)
    for (int x = k.left; x < k.right; ++x) b.GetSurface().At(x, y) = c;
}

void VGradient(Bitmap& b, const Rect& r, Color top, Color bottom) {
  Rect k = r.Intersect(b.GetSurface().Bounds());
  for (int y = k.top; y < k.bottom; ++y) {
    // The ramp is measured on r, not on the clipped part, so clipping does not shift the colours.
    // Dividing by height - 1 puts the bottom colour on the last row; a single row would divide by
    // 0 and takes the top colour.
    Color c = Mix(top, bottom, r.Height() > 1 ? double(y - r.top) / (r.Height() - 1) : 0);
    for (int x = k.left; x < k.right; ++x) b.GetSurface().At(x, y) = c;
  }
}

void Grain(Bitmap& b, const Rect& r, double amount, unsigned seed) {
  Rect k = r.Intersect(b.GetSurface().Bounds());
  for (int y = k.top; y < k.bottom; ++y)
    for (int x = k.left; x < k.right; ++x) {
      // The hash remainder 0..999 becomes -1..1. It depends on the bitmap position and the seed,
      // not on r, so a moved rectangle keeps the same grain at each pixel.
      double n = (Hash(x, y, seed) % 1000) / 999.0 * 2 - 1;
      Color& p = b.GetSurface().At(x, y);
      p = Scale(p, 1 + n * amount);
    }
}

void Streaks(Bitmap& b, const Rect& r, double amount, double period, unsigned seed) {
  Rect k = r.Intersect(b.GetSurface().Bounds());
  for (int y = k.top; y < k.bottom; ++y) {
    double row = (Hash(0, y, seed) % 1000) / 999.0 * 2 - 1;
    double phase = (Hash(1, y, seed) % 1000) / 999.0 * 6.283;
    for (int x = k.left; x < k.right; ++x) {
      double v = row * 0.6 + 0.4 * std::sin(x / period + phase);
      Color& p = b.GetSurface().At(x, y);
      p = Scale(p, 1 + v * amount);
    }
  }
}

void Circle(Bitmap& b, double cx, double cy, double r, Color c, double alpha) {
  ForBox(b, cx - r, cy - r, cx + r, cy + r, [&](int x, int y, double px, double py) {
    Blend(b, x, y, c, alpha * Clamp01(r - std::hypot(px - cx, py - cy) + 0.5));
  });
}

void Ellipse(Bitmap& b, double cx, double cy, double rx, double ry, Color c, double alpha) {
  double m = std::min(rx, ry);
  ForBox(b, cx - rx, cy - ry, cx + rx, cy + ry, [&](int x, int y, double px, double py) {
    // Scaling by the smaller radius turns the normalised distance into rough pixels. With radii 14
    // and 3, one pixel past the short axis gives d = 1 but past the long axis only 0.21, so the
    // long ends are softer. Both radii must be non-zero.
    double d = (std::hypot((px - cx) / rx, (py - cy) / ry) - 1) * m;
    Blend(b, x, y, c, alpha * Clamp01(0.5 - d));
  });
}

void Ring(Bitmap& b, double cx, double cy, double r, double w, Color c, double alpha) {
  double o = r + w / 2;
  ForBox(b, cx - o, cy - o, cx + o, cy + o, [&](int x, int y, double px, double py) {
    double d = std::abs(std::hypot(px - cx, py - cy) - r);
    Blend(b, x, y, c, alpha * Clamp01(w / 2 - d + 0.5));
  });
}

void RoundRect(Bitmap& b, double l, double t, double r, double bo, double rad, Color c,
               double alpha) {
  rad = std::min({rad, (r - l) / 2, (bo - t) / 2});
  ForBox(b, l, t, r, bo, [&](int x, int y, double px, double py) {
    Blend(b, x, y, c, alpha * Clamp01(0.5 - RoundBoxDistance(px, py, l, t, r, bo, rad)));
  });
}

void RoundFrame(Bitmap& b, double l, double t, double r, double bo, double rad, double w, Color c,
                double alpha) {
  rad = std::min({rad, (r - l) / 2, (bo - t) / 2});
  ForBox(b, l, t, r, bo, [&](int x, int y, double px, double py) {
    double d = RoundBoxDistance(px, py, l, t, r, bo, rad);
    // The first factor cuts off what lies outside the outline, the second what lies deeper than w.
    // For w = 1.6, d = -0.8 gives 1 and d = -3 gives 0.
    double cov = Clamp01(0.5 - d) * Clamp01(0.5 + d + w);
    Blend(b, x, y, c, alpha * cov);
  });
}

void Line(Bitmap& b, Pt a, Pt z, double w, Color c, double alpha) {
  double h = w / 2 + 1;
  double dx = z.x - a.x, dy = z.y - a.y, len2 = dx * dx + dy * dy;
  ForBox(b, std::min(a.x, z.x) - h, std::min(a.y, z.y) - h, std::max(a.x, z.x) + h,
         std::max(a.y, z.y) + h, [&](int x, int y, double px, double py) {
           // t marks the nearest point along the segment; holding it to 0..1 makes the round caps,
           // and a zero-length line becomes a dot.
           double t =
               len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
           double d = std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
           Blend(b, x, y, c, alpha * Clamp01(w / 2 - d + 0.5));
         });
}

void Polyline(Bitmap& b, const std::vector<Pt>& pts, double w, Color c, double alpha) {
  // Segments are blended one by one, so translucent lines come out denser at the joints. The last
  // point is not joined to the first.
  for (size_t i = 0; i + 1 < pts.size(); ++i) Line(b, pts[i], pts[i + 1], w, c, alpha);
}

void Polygon(Bitmap& b, const std::vector<Pt>& pts, Color c, double alpha) {
  Rasterise(b, pts, [&](int x, int y, double cov) { Blend(b, x, y, c, alpha * cov); });
}

void PolygonHard(Bitmap& b, const std::vector<Pt>& pts, Color c) {
  Rasterise(b, pts, [&](int x, int y, double cov) {
    if (cov >= 0.5) b.GetSurface().At(x, y) = c;
  });
}

void Shadow(Bitmap& b, double l, double t, double r, double bo, double rad, double spread,
            double strength) {
  ForBox(b, l - spread, t - spread, r + spread, bo + spread,
         [&](int x, int y, double px, double py) {
           double d = RoundBoxDistance(px, py, l, t, r, bo, rad);
           double a = d <= 0 ? 1 : Clamp01(1 - d / spread);
           Blend(b, x, y, platform::clBlack, strength * a * a);
         });
}

void LightUp(Bitmap& lit, const Rect& r, Color glow) {
  Rect k = r.Intersect(lit.GetSurface().Bounds());
  if (k.Empty()) return;
  for (int y = k.top; y < k.bottom; ++y)
    for (int x = k.left; x < k.right; ++x) {
      Color& p = lit.GetSurface().At(x, y);
      Color warm = Mix(Scale(p, 1.35), glow, 0.12);
      // Distance to the nearest edge of the block gives the glow near the outline.
      int e = std::min({x - k.left, k.right - 1 - x, y - k.top, k.bottom - 1 - y});
      // Falls from 0.75 on the outermost pixel through 0.6 on the next to 0 from five pixels in.
      double g = e < 5 ? (1 - e / 5.0) * 0.75 : 0;
      p = Mix(warm, glow, g);
    }
  double rad = std::min(8.0, std::min(k.Width(), k.Height()) / 3.0);
  RoundFrame(lit, k.left + 0.5, k.top + 0.5, k.right - 0.5, k.bottom - 0.5, rad, 1.6,
             Lighten(glow, 0.6));
}

namespace {
void Apply(Bitmap& b, const TextStyle& s) {
  // Checked before the canvas is touched. The settings stay on the canvas, so Text, TextWidth and
  // TextHeight each apply their own style first.
  RequireListedFace(s.face, s.style);
  platform::Canvas& c = b.GetCanvas();
  c.font.name = s.face;
  c.font.size = s.size;
  c.font.color = s.color;
  c.font.style = s.style;
  c.brush_style = platform::BrushStyle::Clear;
}
}  // namespace

void Text(Bitmap& b, int x, int y, const std::string& text, const TextStyle& s) {
  // The shadow goes down first so the lettering lies over it; clearing the flag in the copy ends
  // the recursion after one level.
  if (s.shadow) {
    TextStyle sh = s;
    sh.color = s.shadow_color;
    sh.shadow = false;
    Text(b, x + 1, y + 1, text, sh);
  }
  Apply(b, s);
  DrawText(b.GetCanvas(), x, y, text);
}

int TextWidth(Bitmap& b, const std::string& text, const TextStyle& s) {
  Apply(b, s);
  return TextWidth(b.GetCanvas().font, text);
}

int TextHeight(Bitmap& b, const std::string& /*text*/, const TextStyle& s) {
  Apply(b, s);
  return TextHeight(b.GetCanvas().font);
}

void TextCentred(Bitmap& b, int cx, int y, const std::string& text, const TextStyle& s) {
  Text(b, cx - TextWidth(b, text, s) / 2, y, text, s);
}

void CopySame(Bitmap& dst, const Bitmap& src, const Rect& r) {
  dst.GetCanvas().CopyRect(r, src.GetCanvas(), r);
}

}  // namespace storegen
