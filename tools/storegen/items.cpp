// Catalogue item pictures: boats, wakeboards and accessories on a light studio background.
#include <cmath>

#include "storegen/parts.h"
#include "storegen/shapes.h"

namespace storegen {
namespace {

using platform::clBlack;
using platform::clWhite;

// P turns a design drawn around (0, 0) into picture coordinates: scale by s, then move to the
// centre. In the large picture (cx 150, cy 110, s about 2.31) the shoulder point (-30, -34) lands
// near (80.8, 31.5). The other accessories use the same units, with the arithmetic written out.
void Vest(Bitmap& b, double cx, double cy, double s) {
  auto P = [&](double x, double y) { return Pt{cx + x * s, cy + y * s}; };
  Polygon(b,
          {P(-30, -34), P(-12, -40), P(-8, -20), P(8, -20), P(12, -40), P(30, -34), P(34, 36),
           P(-34, 36)},
          Rgb(250, 196, 30));
  Polygon(b, {P(-8, -20), P(8, -20), P(4, 36), P(-4, 36)}, Rgb(40, 40, 44));
  // Straps start at y = -8, 4, 16 and 28 units and are 3 high, so the last ends at 31, above the
  // vest's lower edge at 36.
  for (int i = 0; i < 4; ++i) {
    double y = -8 + i * 12;
    Fill(b, Rect{int(cx - 32 * s), int(cy + y * s), int(cx + 32 * s), int(cy + (y + 3) * s)},
         Rgb(30, 30, 34));
    RoundRect(b, cx - 5 * s, cy + (y - 1) * s, cx + 5 * s, cy + (y + 4) * s, s, Rgb(200, 200, 200));
  }
}

void Helmet(Bitmap& b, double cx, double cy, double s) {
  Ellipse(b, cx, cy + 26 * s, 38 * s, 6 * s, clBlack, 0.2);
  std::vector<Pt> dome;
  // The angle runs from pi to two pi. Since y grows downwards, the negative sine traces the upper
  // half circle from left to right; at i = 12 the point is the top, 26 units above cy. The
  // polygon's closing edge forms the flat base.
  for (int i = 0; i <= 24; ++i) {
    double a = M_PI + i * M_PI / 24;
    dome.push_back({cx + std::cos(a) * 34 * s, cy + 8 * s + std::sin(a) * 34 * s});
  }
  Polygon(b, dome, Rgb(220, 60, 40));
  Polygon(b,
          {{cx - 34 * s, cy + 8 * s},
           {cx + 34 * s, cy + 8 * s},
           {cx + 30 * s, cy + 16 * s},
           {cx - 30 * s, cy + 16 * s}},
          Rgb(30, 30, 34));
  for (int i = -2; i <= 2; ++i)
    RoundRect(b, cx + i * 12 * s - 2 * s, cy - 22 * s, cx + i * 12 * s + 2 * s, cy - 8 * s, s,
              Rgb(120, 30, 20));
  Ellipse(b, cx - 12 * s, cy - 14 * s, 12 * s, 6 * s, clWhite, 0.35);
}

void Rope(Bitmap& b, double cx, double cy, double s) {
  // Each ring moves one unit right and loses 2.5 units of radius (26, 23.5, 21, 18.5, 16), which
  // gives the coil its depth.
  for (int i = 0; i < 5; ++i)
    Ring(b, cx - 12 * s + i * s, cy, (26 - i * 2.5) * s, 2.2 * s,
         i % 2 ? Rgb(40, 120, 220) : Rgb(245, 245, 240));
  Line(b, {cx + 12 * s, cy + 10 * s}, {cx + 34 * s, cy + 20 * s}, 2 * s, Rgb(240, 240, 230));
  RoundRect(b, cx + 28 * s, cy + 14 * s, cx + 52 * s, cy + 26 * s, 5 * s, Rgb(30, 30, 34));
}

void Gloves(Bitmap& b, double cx, double cy, double s) {
  // k = 0 is the left glove and k = 1 the right; m mirrors the thumb so that it points away from
  // the other glove.
  for (int k = 0; k < 2; ++k) {
    double x = cx + (k ? 18 : -18) * s, m = k ? 1 : -1;
    Color c = k ? Rgb(40, 40, 46) : Rgb(60, 60, 70);
    RoundRect(b, x - 14 * s, cy - 10 * s, x + 14 * s, cy + 30 * s, 8 * s, c);
    // The abs term lowers the outer fingertips by 4.5 units and the two middle ones by only 1.5,
    // so the middle fingers look longest.
    for (int f = 0; f < 4; ++f)
      RoundRect(b, x - 13 * s + f * 7 * s, cy - 34 * s + std::abs(f - 1.5) * 3 * s,
                x - 8 * s + f * 7 * s, cy - 4 * s, 3 * s, c);
    Line(b, {x + m * 12 * s, cy + 2 * s}, {x + m * 22 * s, cy - 12 * s}, 7 * s, c);
    Fill(b, Rect{int(x - 14 * s), int(cy + 18 * s), int(x + 14 * s), int(cy + 24 * s)},
         Rgb(40, 140, 220));
  }
}

void Shades(Bitmap& b, double cx, double cy, double s) {
  // The step of 2 visits just -1 and 1, one lens each. The highlight's offset is not multiplied by
  // k, so both lenses catch the light from the same side.
  for (int k = -1; k <= 1; k += 2) {
    Ellipse(b, cx + k * 20 * s, cy, 17 * s, 12 * s, Rgb(20, 20, 24));
    Ellipse(b, cx + k * 20 * s, cy, 14 * s, 9 * s, Rgb(30, 80, 120));
    Ellipse(b, cx + k * 20 * s - 5 * s, cy - 3 * s, 5 * s, 2.5 * s, clWhite, 0.4);
  }
  Line(b, {cx - 4 * s, cy - 3 * s}, {cx + 4 * s, cy - 3 * s}, 2.5 * s, Rgb(20, 20, 24));
  Polyline(b, {{cx - 36 * s, cy - 4 * s}, {cx - 48 * s, cy + 8 * s}, {cx - 40 * s, cy + 22 * s}},
           2 * s, Rgb(240, 80, 40));
  Polyline(b, {{cx + 36 * s, cy - 4 * s}, {cx + 48 * s, cy + 8 * s}, {cx + 40 * s, cy + 22 * s}},
           2 * s, Rgb(240, 80, 40));
}

void DryBag(Bitmap& b, double cx, double cy, double s) {
  RoundRect(b, cx - 20 * s, cy - 22 * s, cx + 20 * s, cy + 34 * s, 10 * s, Rgb(30, 120, 210));
  RoundRect(b, cx - 22 * s, cy - 36 * s, cx + 22 * s, cy - 20 * s, 4 * s, Rgb(20, 80, 150));
  Ring(b, cx, cy - 40 * s, 6 * s, 2 * s, Rgb(30, 30, 34));
  Fill(b, Rect{int(cx - 20 * s), int(cy + 4 * s), int(cx + 20 * s), int(cy + 10 * s)},
       Rgb(250, 250, 250));
  Ellipse(b, cx - 10 * s, cy - 8 * s, 5 * s, 12 * s, clWhite, 0.25);
}

void BoardBag(Bitmap& b, double cx, double cy, double s) {
  // The corner radius equals half the bag's height of 32 units, which makes the ends full half
  // circles.
  RoundRect(b, cx - 54 * s, cy - 16 * s, cx + 54 * s, cy + 16 * s, 16 * s, Rgb(40, 40, 46));
  Line(b, {cx - 46 * s, cy - 8 * s}, {cx + 46 * s, cy - 8 * s}, 1.5 * s, Rgb(190, 190, 196));
  RoundRect(b, cx - 14 * s, cy - 4 * s, cx + 14 * s, cy + 6 * s, 3 * s, Rgb(240, 120, 30));
  Polyline(b, {{cx - 30 * s, cy - 16 * s}, {cx, cy - 34 * s}, {cx + 30 * s, cy - 16 * s}}, 3 * s,
           Rgb(30, 30, 30));
}

}  // namespace

Bitmap DrawItem(const std::string& catalogue, const Item& item, int index, bool large) {
  int w = large ? 300 : 130, h = large ? 220 : 100;
  double s = w / 130.0;
  Bitmap b(w, h);
  VGradient(b, Rect{0, 0, w, h}, Rgb(246, 248, 250), Rgb(206, 218, 230));
  Ellipse(b, w / 2.0, h * 0.82, w * 0.42, h * 0.06, clBlack, 0.12);
  double cx = w / 2.0, cy = h / 2.0;
  if (catalogue == "boats") {
    const Color hulls[6] = {Rgb(246, 246, 250), Rgb(250, 226, 80), Rgb(30, 40, 60),
                            Rgb(220, 236, 246), Rgb(220, 50, 40),  Rgb(240, 240, 240)};
    const Color stripes[6] = {Rgb(30, 90, 170),  Rgb(40, 40, 40),    Rgb(236, 120, 30),
                              Rgb(20, 140, 120), Rgb(250, 250, 250), Rgb(40, 60, 90)};
    // The water starts at 66% of the height and covers the soft shadow painted just before, which
    // spans 76% to 88%. It must come before the boat.
    VGradient(b, Rect{0, int(h * 0.66), w, h}, Rgb(90, 160, 210), Rgb(40, 110, 160));
    // The index wraps after six colour pairs, so a seventh boat would repeat the first one's
    // colours. Reordering the boats in the layout recolours them.
    DrawBoat(b, cx - w * 0.02, h * 0.72, w * 0.78, hulls[index % 6], stripes[index % 6],
             index == 1 || index == 2 || index == 5);
  } else if (catalogue == "wakeboard") {
    DrawBoard(b, cx, cy + 4 * s, w * 0.86, h * 0.3, index, false);
  } else {
    // "boardbag" has no test of its own: any key not listed above it is drawn as a board bag,
    // without an error.
    const std::string& k = item.key;
    if (k == "vest")
      Vest(b, cx, cy, s);
    else if (k == "helmet")
      Helmet(b, cx, cy + 4 * s, s);
    else if (k == "rope")
      Rope(b, cx, cy, s);
    else if (k == "gloves")
      Gloves(b, cx, cy + 6 * s, s);
    else if (k == "shades")
      Shades(b, cx, cy, s);
    else if (k == "drybag")
      DryBag(b, cx, cy + 6 * s, s);
    else
      BoardBag(b, cx, cy + 8 * s, s);
  }
  // The name is drawn after the artwork so that it stays on top, and only the large picture
  // carries it.
  if (large) {
    TextStyle t{"DejaVu Sans", 11, Rgb(30, 50, 80), platform::fsBold};
    Text(b, 10, 8, item.name, t);
  }
  return b;
}

}  // namespace storegen
