/*
 * Draws boats, boards and a rider onto the caller's bitmap by stacking filled shapes, so later
 * calls cover earlier ones and their order decides what is in front. Sizes are mostly fractions of
 * the length, width or height passed in, with minimum stroke widths that keep thin lines visible
 * in small pictures. A board is painted flat on a layer of its own, then blended through a rounded
 * mask; the rider stands on a board made that way.
 */
#include "storegen/shapes.h"

#include <cmath>

namespace storegen {
namespace {

// base fills the board, accent draws the pattern and ink the rim. pattern is a case number in
// Pattern; a number without a case leaves the plain base.
struct Design {
  Color base, accent, ink;
  int pattern;
};
// The position here is the design number, so reordering changes existing boards. The 12 in
// DrawBoard must match the number of entries.
const Design kDesigns[] = {
    {Rgb(40, 160, 220), Rgb(255, 255, 255), Rgb(20, 60, 110), 0},
    {Rgb(250, 200, 40), Rgb(30, 30, 30), Rgb(120, 80, 0), 1},
    {Rgb(230, 70, 60), Rgb(255, 230, 200), Rgb(90, 20, 20), 2},
    {Rgb(30, 40, 60), Rgb(120, 220, 255), Rgb(10, 10, 20), 3},
    {Rgb(40, 40, 48), Rgb(250, 120, 40), Rgb(10, 10, 10), 4},
    {Rgb(120, 200, 90), Rgb(20, 90, 60), Rgb(10, 50, 30), 0},
    {Rgb(250, 130, 180), Rgb(255, 255, 255), Rgb(120, 40, 80), 2},
    {Rgb(250, 150, 50), Rgb(180, 40, 90), Rgb(100, 30, 20), 5},
    {Rgb(90, 60, 160), Rgb(230, 230, 80), Rgb(40, 20, 80), 1},
    {Rgb(220, 220, 226), Rgb(20, 120, 200), Rgb(60, 60, 70), 3},
    {Rgb(176, 122, 70), Rgb(120, 76, 40), Rgb(70, 40, 20), 6},
    {Rgb(20, 20, 24), Rgb(250, 220, 40), Rgb(0, 0, 0), 4},
};

void Pattern(Bitmap& l, int pattern, const Design& d, unsigned seed) {
  int w = l.Width(), h = l.Height();
  switch (pattern) {
    case 0:  // diagonal stripes
      // Starting at -h lets stripes that lean in from beyond the left edge fill that corner. With
      // h = 20 they start at -20, -6, 8 and so on, each leaning 12 to the right.
      for (int i = -h; i < w; i += h / 2 + 4)
        Polygon(
            l,
            {{double(i), double(h)}, {i + h * 0.6, 0}, {i + h * 0.6 + 5, 0}, {i + 5.0, double(h)}},
            d.accent, 0.9);
      break;
    case 1:  // chevrons
      for (int i = 0; i < w; i += h / 2 + 6)
        Polyline(l, {{double(i), 0}, {i + h * 0.4, h / 2.0}, {double(i), double(h)}}, 3, d.accent);
      break;
    case 2:  // a big sun with rays
      for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        // Twelve rays, 30 degrees apart. Each is w long and runs off a board that is longer than
        // wide; the disc drawn afterwards hides where they meet.
        Line(l, {w / 2.0, h / 2.0}, {w / 2.0 + std::cos(a) * w, h / 2.0 + std::sin(a) * w}, 2,
             d.accent, 0.6);
      }
      Circle(l, w / 2.0, h / 2.0, h * 0.32, d.accent);
      break;
    case 3:  // lightning
      Polygon(l,
              {{w * 0.25, 0},
               {w * 0.55, h * 0.45},
               {w * 0.45, h * 0.5},
               {w * 0.75, double(h)},
               {w * 0.4, h * 0.58},
               {w * 0.5, h * 0.52}},
              d.accent);
      break;
    case 4:  // two-tone split
      Polygon(l, {{w * 0.5, 0}, {double(w), 0}, {double(w), double(h)}, {w * 0.42, double(h)}},
              d.accent);
      break;
    case 5:  // sunset bands
      // The mix runs 0, 1/3, 2/3, 1 from top to bottom. With h = 40 the bands start at 0, 10, 20
      // and 30 and are 5 high, leaving base colour between them.
      for (int i = 0; i < 4; ++i)
        Fill(l, Rect{0, h * i / 4, w, h * i / 4 + h / 10 + 1}, Mix(d.base, d.accent, i / 3.0));
      Circle(l, w * 0.5, h * 0.9, h * 0.35, Rgb(255, 230, 120));
      break;
    case 6:  // wood grain
      Streaks(l, Rect{0, 0, w, h}, 0.12, 9, seed);
      for (int i = 1; i < 4; ++i)
        Line(l, {0, h * i / 4.0}, {double(w), h * i / 4.0 + 1}, 0.8, d.accent, 0.5);
      break;
  }
}

}  // namespace

void DrawBoat(Bitmap& b, double cx, double wy, double L, Color hull, Color stripe, bool tower) {
  // Hull coordinates: u and v are fractions of the length, measured from the middle of the
  // waterline, with v pointing up. For cx = 200, wy = 150, L = 100 the bow tip P(0.5, 0.24) lands
  // at (250, 126).
  auto P = [&](double u, double v) { return Pt{cx + u * L, wy - v * L}; };
  Ellipse(b, cx, wy + L * 0.02, L * 0.55, L * 0.035, platform::clBlack, 0.25);
  std::vector<Pt> body = {P(-0.5, 0.17),  P(0.30, 0.19),   P(0.5, 0.24), P(0.40, 0.05),
                          P(0.25, -0.04), P(-0.45, -0.04), P(-0.5, 0.0)};
  Polygon(b, body, hull);
  Polygon(
      b,
      {P(-0.5, 0.0), P(-0.45, -0.04), P(0.25, -0.04), P(0.40, 0.05), P(0.38, 0.02), P(-0.5, 0.03)},
      Scale(hull, 0.78));
  Polygon(b, {P(-0.495, 0.105), P(0.455, 0.17), P(0.43, 0.135), P(-0.495, 0.075)}, stripe);
  Polyline(b, {P(-0.5, 0.17), P(0.30, 0.19), P(0.5, 0.24)}, std::max(1.0, L * 0.012),
           Lighten(hull, 0.5));
  // Windscreen and seats.
  Polygon(b, {P(0.02, 0.185), P(0.16, 0.19), P(0.08, 0.27), P(0.0, 0.27)}, Rgb(150, 200, 230), 0.9);
  Polyline(b, {P(0.0, 0.27), P(0.08, 0.27), P(0.16, 0.19)}, std::max(1.0, L * 0.008),
           Rgb(60, 60, 70));
  Polygon(b, {P(-0.30, 0.175), P(-0.12, 0.18), P(-0.13, 0.23), P(-0.27, 0.23)},
          Mix(stripe, platform::clWhite, 0.4));
  if (tower) {
    double t = std::max(1.0, L * 0.014);
    Color c = Rgb(70, 74, 82);
    Polyline(b, {P(-0.22, 0.18), P(-0.13, 0.42), P(0.02, 0.42), P(0.06, 0.19)}, t, c);
    Line(b, P(-0.14, 0.42), P(0.03, 0.42), t * 1.6, c);
  }
}

void DrawBoard(Bitmap& b, double cx, double cy, double len, double wid, int design, bool vertical) {
  // Numbers past the table wrap round, so 13 picks entry 1; design must not be negative.
  const Design& d = kDesigns[design % 12];
  // The two extra pixels leave a one-pixel margin on each side for the rounded edge.
  int lw = static_cast<int>(std::ceil(len)) + 2, lh = static_cast<int>(std::ceil(wid)) + 2;
  Bitmap layer(lw, lh, d.base), mask(lw, lh, platform::clBlack);
  // The seed comes from the unwrapped number, so designs 10 and 22 share colours but pass seeds 13
  // and 25 to the grain.
  Pattern(layer, d.pattern, d, static_cast<unsigned>(design) + 3);
  RoundFrame(layer, 1, 1, lw - 1, lh - 1, wid / 2, std::max(1.0, wid * 0.07), d.ink, 0.8);
  // Bindings.
  for (int s = -1; s <= 1; s += 2) {
    double bx = lw / 2.0 + s * len * 0.2;
    RoundRect(layer, bx - wid * 0.18, lh * 0.16, bx + wid * 0.18, lh * 0.84, wid * 0.12,
              Rgb(34, 34, 38));
    RoundRect(layer, bx - wid * 0.10, lh * 0.26, bx + wid * 0.10, lh * 0.74, wid * 0.08,
              Rgb(90, 92, 100));
  }
  RoundRect(mask, 1, 1, lw - 1, lh - 1, wid / 2, platform::clWhite);
  double ox = cx - lw / 2.0, oy = cy - lh / 2.0;
  if (vertical) {
    // Upright, the layer's height becomes the width on the target, so the two half sizes swap.
    ox = cx - lh / 2.0;
    oy = cy - lw / 2.0;
  }
  Ellipse(b, cx + 2, cy + 3, (vertical ? wid : len) / 2, (vertical ? len : wid) / 2,
          platform::clBlack, 0.25);
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < lw; ++x) {
      // The mask is white on black, so any one channel gives the coverage; partly covered edge
      // pixels blend softly into the picture and the shadow.
      double a = platform::RedOf(mask.Pixel(x, y)) / 255.0;
      if (a <= 0) continue;
      // Whole-pixel offsets give each layer pixel one target pixel, so the quarter turn needs no
      // resampling. Upright, the layer's left end goes to the bottom: with lw = 62, x = 0 lands 61
      // rows below the top.
      int tx = vertical ? int(std::lround(ox)) + y : int(std::lround(ox)) + x;
      int ty = vertical ? int(std::lround(oy)) + (lw - 1 - x) : int(std::lround(oy)) + y;
      Blend(b, tx, ty, layer.Pixel(x, y), a);
    }
}

void DrawRider(Bitmap& b, double x, double y, double h, Color suit) {
  double t = std::max(1.5, h * 0.09);
  Color skin = Rgb(230, 180, 140);
  DrawBoard(b, x, y, h * 0.9, h * 0.22, 0, false);
  // The neck is 0.14 h left of the hip while the hand reaches 0.3 h to the right of x, which gives
  // the backward lean.
  Pt hip{x + h * 0.02, y - h * 0.45}, neck{x - h * 0.12, y - h * 0.78};
  Polyline(b, {{x - h * 0.22, y - h * 0.05}, {x - h * 0.12, y - h * 0.28}, hip}, t,
           Rgb(30, 30, 40));
  Polyline(b, {{x + h * 0.22, y - h * 0.05}, {x + h * 0.2, y - h * 0.26}, hip}, t, Rgb(30, 30, 40));
  Line(b, hip, neck, t * 1.3, suit);
  Line(b, neck, {x + h * 0.3, y - h * 0.62}, t * 0.8, skin);
  Circle(b, neck.x - h * 0.04, neck.y - h * 0.12, h * 0.1, skin);
  // Raised 0.03 h above the head circle, so a sliver of skin stays visible underneath.
  Circle(b, neck.x - h * 0.04, neck.y - h * 0.15, h * 0.1, Rgb(240, 200, 40), 0.8);
  // Spray behind the board.
  for (int i = 0; i < 6; ++i)
    Circle(b, x - h * 0.5 - i * h * 0.08, y - h * 0.05 * (i % 3), h * (0.09 - i * 0.01),
           platform::clWhite, 0.7);
}

}  // namespace storegen
