// The rooms of the sample store: a lakeside shop front, the shop floor, the launch dock and a
// pop-up of staff picks, plus the full-screen pictures of the notice board and the lake map.
// Each object is drawn inside the zone that layout.cpp gives it.
#include <cmath>
#include <stdexcept>

#include "storegen/parts.h"
#include "storegen/shapes.h"

namespace storegen {
namespace {

using platform::clBlack;
using platform::clWhite;

// Both callers pass a bottom a few rows below the start of their water (250 against 246, 200
// against 194), so the water drawn later leaves no gap.
void Sky(Bitmap& b, int bottom) {
  VGradient(b, Rect{0, 0, 640, bottom}, Rgb(58, 128, 206), Rgb(196, 224, 246));
}

// Every part scales with s around (x, y). With alpha below 1 the overlapping puffs build up to a
// denser middle; the last flat ellipse is the grey underside, so it is drawn on top of them.
void Cloud(Bitmap& b, double x, double y, double s, double alpha = 0.85) {
  Ellipse(b, x, y + s * 0.2, s * 1.4, s * 0.45, Rgb(255, 255, 255), alpha);
  Circle(b, x - s * 0.55, y, s * 0.5, Rgb(255, 255, 255), alpha);
  Circle(b, x + s * 0.1, y - s * 0.25, s * 0.7, Rgb(255, 255, 255), alpha);
  Circle(b, x + s * 0.75, y + s * 0.05, s * 0.45, Rgb(255, 255, 255), alpha);
  Ellipse(b, x, y + s * 0.45, s * 1.3, s * 0.2, Rgb(200, 214, 232), alpha * 0.6);
}

// Builds one closed polygon: lower left corner, the ridge, lower right corner. The two sine waves
// keep the height factor between 0.10 and 1.00, so with base 250 and height 60 the ridge runs
// between y = 244 and y = 190. The ridge reaches x = 640 only when left is a multiple of 8.
void Hills(Bitmap& b, int base, double height, Color c, double phase, int left = 0) {
  std::vector<Pt> h;
  h.push_back({double(left), double(base) + 2});
  for (int x = left; x <= 640; x += 8)
    h.push_back({double(x), base - height * (0.55 + 0.3 * std::sin(x / 70.0 + phase) +
                                             0.15 * std::sin(x / 23.0 + phase * 2))});
  h.push_back({640, double(base) + 2});
  Polygon(b, h, c);
}

void Water(Bitmap& b, const Rect& r, unsigned seed) {
  VGradient(b, r, Rgb(60, 140, 190), Rgb(16, 72, 118));
  Streaks(b, r, 0.07, 25, seed);
  for (int i = 0; i < 60; ++i) {
    // The glints look scattered yet are the same on every run: one unsigned hash per glint
    // supplies x from its remainder by 997 and y from the quotient, so the two do not follow each
    // other.
    unsigned h = seed * 7919u + i * 104729u;
    double x = r.left + (h % 997) / 997.0 * r.Width();
    double y = r.top + ((h / 997) % 991) / 991.0 * r.Height();
    double len = 6 + (y - r.top) / r.Height() * 18;
    Line(b, {x, y}, {x + len, y}, 1.2, clWhite, 0.35);
  }
}

// Texture goes on before the seams so these keep one flat colour. Seams start at the left or top
// edge and repeat every plank pixels; plank must be above 0 or the loop never ends. The Fill is
// opaque, so whatever was drawn under r is lost.
void Planks(Bitmap& b, const Rect& r, int plank, Color wood, unsigned seed, bool vertical = false) {
  Fill(b, r, wood);
  Streaks(b, r, 0.10, 14, seed);
  Grain(b, r, 0.04, seed + 1);
  if (vertical) {
    for (int x = r.left; x < r.right; x += plank)
      Fill(b, Rect{x, r.top, x + 1, r.bottom}, Scale(wood, 0.55));
  } else {
    for (int y = r.top; y < r.bottom; y += plank)
      Fill(b, Rect{r.left, y, r.right, y + 1}, Scale(wood, 0.55));
  }
}

// ---------------------------------------------------------------- OUTSIDE: the shop front
Bitmap Outside() {
  // Painted from back to front: sky, hills, water, shore, jetty, shop, car. Later calls cover what
  // lies beneath them, so moving a block changes what hides what. Positions are tied to the zones
  // noted beside the objects; an object that moves must take its zone along, or the wrong block
  // lights up.
  Bitmap b(640, 480);
  Sky(b, 250);
  Cloud(b, 120, 60, 34);
  Cloud(b, 430, 110, 22, 0.7);
  // Sun (zone 524,26 72x72).
  for (int i = 5; i > 0; --i) Circle(b, 560, 62, 26 + i * 4, Rgb(255, 240, 180), 0.08);
  Circle(b, 560, 62, 26, Rgb(255, 232, 140));
  Circle(b, 556, 57, 18, Rgb(255, 246, 200), 0.6);
  Hills(b, 250, 60, Rgb(112, 150, 176), 0.4);
  Hills(b, 252, 34, Rgb(70, 122, 96), 2.0);
  // Starts at y = 246, above the feet of both hill ranges at 252 and 254, and so gives them a
  // straight waterline.
  Water(b, Rect{0, 246, 640, 480}, 3);
  // Gull (zone 330,62 52x30).
  Polyline(b, {{338, 80}, {347, 71}, {356, 78}, {365, 70}, {374, 79}}, 2.2, Rgb(50, 56, 66));
  // Shore and boardwalk.
  Polygon(b, {{0, 300}, {392, 300}, {420, 480}, {0, 480}}, Rgb(214, 190, 140));
  Grain(b, Rect{0, 300, 420, 480}, 0.05, 9);
  Planks(b, Rect{0, 386, 400, 480}, 9, Rgb(150, 104, 62), 21);
  // Jetty (zone 392,318 248x50).
  for (int x = 404; x < 640; x += 46) {
    // Posts are drawn before the deck, so the deck and its front edge hide their tops. The last
    // one starts at x = 634 and is cut off by the picture's edge.
    Fill(b, Rect{x, 350, x + 7, 398}, Rgb(86, 60, 38));
    Ellipse(b, x + 3.5, 398, 7, 2, clWhite, 0.4);
  }
  Polygon(b, {{394, 322}, {640, 322}, {640, 356}, {394, 352}}, Rgb(160, 114, 70));
  for (int x = 398; x < 640; x += 10)
    Line(b, {double(x), 322}, {x - 1.0, 353}, 1, Rgb(110, 76, 44));
  Fill(b, Rect{394, 352, 640, 358}, Rgb(100, 70, 42));
  DrawBoat(b, 560, 318, 120, Rgb(240, 242, 246), Rgb(200, 40, 40), true);
  // A boat far out on the lake (inside the waves zone 420,246 220x64).
  DrawBoat(b, 600, 274, 34, Rgb(250, 250, 250), Rgb(30, 90, 170), false);
  std::vector<Pt> wake;
  for (int x = 470; x <= 580; x += 3) wake.push_back({double(x), 276 + 2 * std::sin(x / 5.0)});
  Polyline(b, wake, 1.5, clWhite, 0.6);

  // The shop: walls, roof, sign.
  Shadow(b, 30, 150, 340, 392, 2, 12, 0.4);
  // The roof comes before the walls, which then cover its lower edge; it overhangs them by 10
  // pixels on each side.
  Polygon(b, {{20, 160}, {185, 96}, {350, 160}}, Rgb(150, 60, 48));
  // Each course lies 3.5 higher and 9 further in at both ends, a ratio that matches the roof's
  // slope of 64 in 165, so the lines end along its edges.
  for (int i = 0; i < 6; ++i)
    Line(b, {20.0 + i * 9, 160.0 - i * 3.5}, {350.0 - i * 9, 160.0 - i * 3.5}, 1, Rgb(120, 44, 36),
         0.6);
  Planks(b, Rect{30, 158, 340, 392}, 8, Rgb(236, 230, 214), 31, true);
  Fill(b, Rect{30, 158, 340, 164}, Rgb(180, 170, 150));
  // Sign board.
  RoundRect(b, 58, 196, 312, 246, 6, Rgb(70, 50, 30));
  RoundRect(b, 62, 200, 308, 242, 4, Rgb(20, 52, 90));
  // The styles here fill TextStyle by position: face, size, colour, style, shadow. The final true
  // turns the shadow on; a field added in the middle of the struct would shift every such list.
  TextStyle sign{"DejaVu Serif", 17, Rgb(244, 206, 112), platform::fsBold, true};
  TextCentred(b, 185, 203, "BRINDOCK", sign);
  TextStyle sign2{"DejaVu Sans", 7, Rgb(200, 220, 240), platform::fsBold};
  TextCentred(b, 185, 228, "WATERSPORTS  -  BOATS  -  BOARDS", sign2);
  // Flag on the roof (zone 282,36 54x84).
  Fill(b, Rect{300, 40, 304, 132}, Rgb(90, 90, 96));
  Polygon(b, {{304, 42}, {334, 48}, {330, 58}, {304, 66}}, Rgb(30, 110, 200));
  Polyline(b, {{306, 54}, {316, 50}, {326, 54}}, 2, clWhite);
  // Shop window (zone 40,258 112x78) with boats on show, and a sale sticker (100,264 46x30).
  RoundRect(b, 42, 260, 150, 334, 3, Rgb(100, 70, 44));
  VGradient(b, Rect{46, 264, 146, 330}, Rgb(150, 190, 210), Rgb(70, 110, 140));
  DrawBoat(b, 82, 318, 62, Rgb(250, 250, 250), Rgb(230, 120, 30), false);
  // A ring of radius 11 and width 5 covers distances 8.5 to 13.5 from its centre, the same limits
  // the four white bands below use; change both together.
  Ring(b, 128, 300, 11, 5, Rgb(240, 90, 50));
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    Line(b, {128 + std::cos(a) * 8.5, 300 + std::sin(a) * 8.5},
         {128 + std::cos(a) * 13.5, 300 + std::sin(a) * 13.5}, 3, clWhite);
  }
  Line(b, {50, 268}, {80, 300}, 3, clWhite, 0.25);
  RoundRect(b, 104, 268, 142, 290, 4, Rgb(230, 40, 40));
  TextStyle sale{"DejaVu Sans", 7, clWhite, platform::fsBold};
  TextCentred(b, 123, 273, "SALE", sale);
  // Door (zone 168,262 64x106; the panel covers its foot).
  Fill(b, Rect{170, 264, 230, 388}, Rgb(100, 70, 44));
  Fill(b, Rect{175, 269, 225, 388}, Rgb(40, 96, 130));
  VGradient(b, Rect{180, 274, 220, 330}, Rgb(170, 210, 230), Rgb(110, 150, 180));
  Circle(b, 217, 340, 3, Rgb(230, 200, 100));
  TextStyle open{"DejaVu Sans", 6, Rgb(30, 60, 20), platform::fsBold};
  RoundRect(b, 186, 290, 214, 302, 2, Rgb(240, 240, 200));
  TextCentred(b, 200, 291, "OPEN", open);
  // Notice board (zone 250,268 62x74).
  Fill(b, Rect{258, 330, 262, 388}, Rgb(90, 60, 38));
  Fill(b, Rect{300, 330, 304, 388}, Rgb(90, 60, 38));
  RoundRect(b, 252, 270, 310, 334, 3, Rgb(120, 82, 50));
  Fill(b, Rect{256, 274, 306, 330}, Rgb(200, 160, 110));
  Fill(b, Rect{260, 278, 282, 302}, Rgb(250, 250, 240));
  Fill(b, Rect{286, 280, 302, 296}, Rgb(250, 220, 120));
  Fill(b, Rect{268, 306, 300, 326}, Rgb(180, 220, 250));
  for (int i = 0; i < 3; ++i)
    Line(b, {262, 284.0 + i * 5}, {280, 284.0 + i * 5}, 1, Rgb(90, 90, 90));
  // Car park on the shore right of the jetty, and the car (zone 476,384 128x92), clear of the
  // name panel.
  Polygon(b, {{404, 378}, {640, 378}, {640, 480}, {422, 480}}, Rgb(196, 176, 132));
  Grain(b, Rect{404, 378, 640, 480}, 0.05, 13);
  Fill(b, Rect{404, 376, 640, 380}, Rgb(150, 104, 62));
  {
    // The car is laid out in its own coordinates, and X and Y shift it by 470 and 40. Changing dx
    // or d moves body, wheels, rack and board as one: the wheel at (106, 422) lands at (576, 462).
    const double d = 40;
    const double dx = 470;
    auto Y = [&](double y) { return y + d; };
    auto X = [&](double x) { return x + dx; };
    Ellipse(b, X(70), Y(432), 62, 7, clBlack, 0.35);
    Polygon(b,
            {{X(10), Y(420)},
             {X(12), Y(392)},
             {X(36), Y(388)},
             {X(52), Y(362)},
             {X(98), Y(360)},
             {X(118), Y(388)},
             {X(130), Y(394)},
             {X(130), Y(420)}},
            Rgb(200, 60, 50));
    Polygon(b, {{X(42), Y(388)}, {X(56), Y(368)}, {X(74), Y(367)}, {X(74), Y(388)}},
            Rgb(170, 210, 230));
    Polygon(b, {{X(80), Y(388)}, {X(80), Y(367)}, {X(96), Y(367)}, {X(110), Y(388)}},
            Rgb(170, 210, 230));
    Line(b, {X(12), Y(404)}, {X(130), Y(404)}, 1.2, Rgb(140, 30, 30));
    Circle(b, X(126), Y(400), 3, Rgb(255, 230, 150));
    for (double wx : {36.0, 106.0}) {
      Circle(b, X(wx), Y(422), 13, Rgb(30, 30, 34));
      Circle(b, X(wx), Y(422), 6, Rgb(170, 170, 180));
    }
    Fill(b, Rect{int(X(20)), int(Y(354)), int(X(112)), int(Y(358))},
         Rgb(60, 60, 66));  // roof rack, board
    DrawBoard(b, X(66), Y(350), 96, 10, 7, false);
  }
  return b;
}

// ---------------------------------------------------------------- INSIDE: the shop floor
Bitmap Inside() {
  // Also the backdrop of Picks, so a change here shows around the pop-up as well. Wall and floor
  // meet at y = 332 and are painted before the furniture that stands in front of them.
  Bitmap b(640, 480);
  VGradient(b, Rect{0, 0, 640, 332}, Rgb(236, 222, 192), Rgb(214, 196, 160));
  Grain(b, Rect{0, 0, 640, 332}, 0.02, 41);
  Planks(b, Rect{0, 250, 640, 332}, 20, Rgb(170, 126, 80), 42);  // wainscot
  Fill(b, Rect{0, 248, 640, 252}, Rgb(120, 84, 50));
  // Floor in perspective.
  Fill(b, Rect{0, 332, 640, 480}, Rgb(158, 110, 66));
  Streaks(b, Rect{0, 332, 640, 480}, 0.08, 20, 43);
  // Seams fan out from the centre line, 30 apart at the wall and 80 apart at the lower edge, which
  // gives the floor its depth. Seam 10 starts at x = 620 and soon leaves the picture; what falls
  // outside is clipped.
  for (int i = -12; i <= 12; ++i)
    Line(b, {320.0 + i * 30, 332}, {320.0 + i * 80, 480}, 1, Rgb(110, 74, 40), 0.8);
  // The gaps between rows grow by 6 each time, 20, 26, 32 and 38 pixels counted from y = 332, so
  // the boards seem to come nearer.
  for (int y : {352, 378, 410, 448})
    Line(b, {0, double(y)}, {640, double(y)}, 1, Rgb(120, 82, 46), 0.5);
  Fill(b, Rect{0, 330, 640, 334}, Rgb(100, 66, 36));
  // Ceiling lamps.
  for (int x : {160, 480}) {
    Line(b, {double(x), 0}, {double(x), 14}, 2, Rgb(60, 60, 60));
    Polygon(b, {{x - 18.0, 26}, {x - 8.0, 14}, {x + 8.0, 14}, {x + 18.0, 26}}, Rgb(40, 70, 60));
    Ellipse(b, x, 27, 14, 3, Rgb(255, 240, 180));
  }
  // Lake map (zone 40,30 150x100).
  Shadow(b, 44, 34, 186, 126, 2, 6, 0.35);
  Fill(b, Rect{44, 34, 186, 126}, Rgb(120, 84, 50));
  Fill(b, Rect{49, 39, 181, 121}, Rgb(232, 222, 190));
  // This small map is drawn on its own and shares nothing with LakeMap, so a change to one does
  // not reach the other.
  Ellipse(b, 115, 80, 52, 28, Rgb(90, 160, 210));
  Ellipse(b, 92, 74, 16, 10, Rgb(120, 180, 110));
  Circle(b, 150, 92, 3, Rgb(220, 40, 40));
  Polyline(b, {{60, 110}, {90, 100}, {140, 104}, {172, 96}}, 1.2, Rgb(140, 100, 60));
  TextStyle tiny{"DejaVu Sans", 6, Rgb(60, 50, 40), platform::fsBold};
  Text(b, 54, 41, "LAKE BRINDOCK", tiny);
  // Exit door (zone 14,186 108x182; the panel covers its foot): a glass door in the left wall.
  Fill(b, Rect{18, 190, 118, 444}, Rgb(90, 60, 38));
  VGradient(b, Rect{24, 196, 112, 444}, Rgb(190, 226, 246), Rgb(120, 170, 140));
  Polygon(b, {{24, 444}, {112, 444}, {112, 400}, {24, 420}}, Rgb(214, 190, 140), 0.8);
  Line(b, {68, 196}, {68, 444}, 3, Rgb(90, 60, 38));
  RoundRect(b, 36, 320, 100, 344, 4, Rgb(30, 130, 60));
  TextStyle exit{"DejaVu Sans", 9, clWhite, platform::fsBold};
  TextCentred(b, 68, 324, "EXIT", exit);
  // Boats display (zone 122,156 102x140): a boat model in a lit case on the wall.
  RoundRect(b, 126, 160, 220, 292, 4, Rgb(40, 70, 110));
  VGradient(b, Rect{130, 164, 216, 288}, Rgb(110, 170, 220), Rgb(40, 100, 160));
  DrawBoat(b, 172, 246, 82, Rgb(248, 248, 250), Rgb(210, 50, 40), true);
  Polyline(b, {{134, 250}, {150, 247}, {172, 252}, {196, 246}, {212, 250}}, 2, clWhite, 0.7);
  TextStyle label{"DejaVu Sans", 8, clWhite, platform::fsBold};
  TextCentred(b, 172, 268, "BOATS", label);
  // Wakeboard rack (zone 232,92 176x214).
  Fill(b, Rect{236, 96, 404, 104}, Rgb(110, 76, 44));
  Fill(b, Rect{236, 290, 404, 302}, Rgb(110, 76, 44));
  // Boards stand 34 pixels apart. (i * 5) % 12 gives 0, 5, 10, 3 and 8, so no two of the five get
  // the same design number.
  for (int i = 0; i < 5; ++i) DrawBoard(b, 256 + i * 34, 198, 176, 28, (i * 5) % 12, true);
  TextCentred(b, 320, 278, "WAKEBOARDS", label);
  // Accessories shelves (zone 428,110 196x194) with a helmet (446,124 70x56).
  Fill(b, Rect{430, 112, 622, 302}, Rgb(120, 84, 50));
  Fill(b, Rect{436, 118, 616, 296}, Rgb(70, 48, 30));
  // Shelf tops fall at y = 176, 236 and 292. The vest, the dry bag and the board bag drawn below
  // end exactly on these rows, so a shelf and its goods move together.
  for (int y : {180, 240, 296}) Fill(b, Rect{432, y - 4, 620, y + 2}, Rgb(150, 110, 70));
  Ellipse(b, 480, 164, 30, 8, Rgb(20, 20, 20), 0.3);
  Circle(b, 480, 160, 26, Rgb(230, 80, 40));
  // Cuts into the helmet's disc from its middle down by repeating the colour of the shelf's back;
  // if that colour changes, this one has to follow.
  Fill(b, Rect{452, 160, 510, 178}, Rgb(70, 48, 30));
  Fill(b, Rect{454, 158, 508, 162}, Rgb(40, 40, 44));
  Ellipse(b, 472, 146, 10, 5, clWhite, 0.4);
  Polygon(b, {{540, 176}, {548, 134}, {588, 134}, {596, 176}}, Rgb(240, 200, 40));  // vest
  Line(b, {568, 136}, {568, 176}, 2, Rgb(40, 40, 40));
  for (int y : {148, 162}) Line(b, {552, double(y)}, {584, double(y)}, 2, Rgb(40, 40, 40));
  for (int i = 0; i < 3; ++i)
    Ring(b, 466 + i * 4, 222, 14 - i * 2, 2.5, Rgb(230, 230, 220));  // rope
  Line(b, {482, 222}, {500, 234}, 3, Rgb(40, 40, 40));
  RoundRect(b, 520, 206, 560, 236, 6, Rgb(30, 120, 200));  // dry bag
  Fill(b, Rect{520, 202, 560, 210}, Rgb(20, 80, 140));
  Ellipse(b, 586, 226, 14, 6, Rgb(30, 30, 30));  // sunglasses
  Ellipse(b, 606, 226, 8, 6, Rgb(30, 30, 30));
  RoundRect(b, 444, 254, 612, 292, 8, Rgb(40, 40, 46));  // board bag
  Line(b, {454, 262}, {602, 262}, 1.5, Rgb(200, 200, 200));
  RoundRect(b, 466, 92, 586, 110, 4, Rgb(120, 84, 50));
  TextCentred(b, 526, 95, "ACCESSORIES", label);
  // Sign to the dock (zone 430,28 180x62).
  RoundRect(b, 434, 32, 606, 86, 6, Rgb(30, 110, 80));
  RoundRect(b, 438, 36, 602, 82, 4, Rgb(40, 140, 100));
  TextStyle dock{"DejaVu Sans", 11, clWhite, platform::fsBold};
  Text(b, 450, 48, "TO THE DOCK", dock);
  Polygon(b, {{570, 50}, {586, 59}, {570, 68}}, clWhite);
  Fill(b, Rect{558, 56, 571, 62}, clWhite);
  // Counter with the shop assistant (zone 424,318 200x126).
  Circle(b, 530, 280, 16, Rgb(230, 180, 140));
  Circle(b, 530, 272, 16, Rgb(90, 60, 30), 0.9);
  Circle(b, 530, 284, 13, Rgb(230, 180, 140));
  Polygon(b, {{500, 332}, {508, 300}, {552, 300}, {560, 332}}, Rgb(30, 110, 200));
  // The counter is drawn after the assistant and hides the body from y = 320 down, so the figure
  // stands behind it.
  Fill(b, Rect{426, 320, 622, 334}, Rgb(200, 160, 100));
  Fill(b, Rect{432, 334, 616, 442}, Rgb(120, 84, 50));
  Planks(b, Rect{436, 338, 612, 438}, 14, Rgb(150, 104, 62), 44, true);
  RoundRect(b, 470, 364, 578, 404, 5, Rgb(240, 230, 200));
  TextStyle staff{"DejaVu Serif", 10, Rgb(90, 50, 20), platform::fsBold};
  TextCentred(b, 524, 368, "STAFF", staff);
  TextCentred(b, 524, 384, "PICKS", staff);
  // A plant on a stand (zone 214,306 40x62).
  Polygon(b, {{220, 366}, {248, 366}, {244, 340}, {224, 340}}, Rgb(170, 80, 50));
  for (int i = 0; i < 7; ++i) {
    // y grows downward, so -pi/2 points straight up; the seven leaves fan out by 0.32 radians
    // each, up to 0.96 on either side. The longer vertical reach, 32 against 24, makes the fan
    // taller than a circle.
    double a = -M_PI / 2 + (i - 3) * 0.32;
    Line(b, {234, 340}, {234 + std::cos(a) * 24, 340 + std::sin(a) * 32}, 4,
         Rgb(50, 130 + i * 8, 60));
  }
  return b;
}

// ---------------------------------------------------------------- GAME: the launch dock
Bitmap Dock() {
  // Layers run from the sky through lake, buoys, moored boats and rider to the jetty, which covers
  // what was painted below it; only then come the large boat, the signs and the path in the
  // foreground.
  Bitmap b(640, 480);
  Sky(b, 200);
  Cloud(b, 540, 58, 30);  // the "look around" cloud (zone 470,20 150x84)
  Cloud(b, 200, 46, 18, 0.6);
  Hills(b, 196, 46, Rgb(112, 150, 176), 1.3);
  Hills(b, 198, 22, Rgb(70, 122, 96), 3.1);
  Water(b, Rect{0, 194, 640, 480}, 7);
  // Buoys (zones 296,196 36x48 and 346,200 36x44).
  for (int i = 0; i < 2; ++i) {
    // Steps of 50 keep each buoy centred in its own zone: 314 and 364 are the middles of 296..332
    // and 346..382.
    double x = 314 + i * 50, y = 232;
    Color c = i == 0 ? Rgb(210, 40, 40) : Rgb(40, 170, 70);
    Ellipse(b, x, y + 8, 14, 4, clWhite, 0.5);
    Polygon(b, {{x - 10, y + 8}, {x - 6, y - 14}, {x + 6, y - 14}, {x + 10, y + 8}}, c);
    Fill(b, Rect{int(x) - 8, int(y) - 4, int(x) + 8, int(y)}, clWhite);
    Circle(b, x, y - 22, 6, Rgb(80, 80, 80));
    Circle(b, x, y - 22, 4, Scale(c, 0.6));
  }
  // Three boats at their moorings (zones 430..636, 184..236).
  const Color hulls[3] = {Rgb(240, 240, 244), Rgb(250, 230, 90), Rgb(30, 40, 60)};
  const Color stripes[3] = {Rgb(30, 90, 170), Rgb(40, 40, 40), Rgb(230, 120, 30)};
  // hulls, stripes, bx and bl are read with one index, so every boat needs its entry in all four.
  // The mooring ball sits 0.6 of the boat's length to the left, the first at 459 - 30 = 429.
  const double bx[3] = {459, 528, 601}, bl[3] = {50, 56, 62};
  for (int i = 0; i < 3; ++i) {
    DrawBoat(b, bx[i], 228, bl[i], hulls[i], stripes[i], i > 0);
    Circle(b, bx[i] - bl[i] * 0.6, 230, 3, Rgb(240, 240, 240));
  }
  // A rider out on the lake (zone 20,318 150x50).
  std::vector<Pt> wake;
  for (int x = 24; x <= 80; x += 3) wake.push_back({double(x), 352 + 3 * std::sin(x / 7.0)});
  Polyline(b, wake, 2, clWhite, 0.6);
  DrawRider(b, 100, 356, 34, Rgb(230, 60, 40));
  // The jetty platform.
  Polygon(b, {{0, 372}, {640, 372}, {640, 480}, {0, 480}}, Rgb(160, 114, 70));
  Planks(b, Rect{0, 372, 640, 480}, 12, Rgb(160, 114, 70), 51);
  Fill(b, Rect{0, 366, 640, 374}, Rgb(110, 76, 44));
  for (int x = 20; x < 640; x += 120) Fill(b, Rect{x, 352, x + 10, 374}, Rgb(90, 62, 38));
  // The boat ready to go (zone 372,264 236x104).
  DrawBoat(b, 492, 362, 220, Rgb(246, 246, 250), Rgb(200, 30, 40), true);
  Line(b, {400, 330}, {380, 368}, 2, Rgb(230, 230, 220));
  TextStyle go{"DejaVu Sans", 9, clWhite, platform::fsBold, true};
  RoundRect(b, 444, 276, 540, 298, 6, Rgb(40, 160, 70));
  TextCentred(b, 492, 280, "READY TO GO", go);
  // Game menu board on posts (zone 36,150 128x152).
  Fill(b, Rect{58, 250, 66, 372}, Rgb(90, 62, 38));
  Fill(b, Rect{134, 250, 142, 372}, Rgb(90, 62, 38));
  RoundRect(b, 40, 154, 160, 264, 4, Rgb(120, 84, 50));
  Fill(b, Rect{46, 160, 154, 258}, Rgb(34, 52, 44));
  TextStyle chalk{"DejaVu Sans", 10, Rgb(240, 240, 230), platform::fsBold};
  TextCentred(b, 100, 168, "GAME", chalk);
  TextCentred(b, 100, 184, "MENU", chalk);
  TextStyle chalk2{"DejaVu Sans", 7, Rgb(220, 220, 200), 0};
  const char* items[3] = {"Name", "Players", "Level"};
  for (int i = 0; i < 3; ++i) {
    Text(b, 56, 208 + i * 15, items[i], chalk2);
    Line(b, {100, 216.0 + i * 15}, {146, 216.0 + i * 15}, 1, Rgb(200, 200, 190), 0.7);
  }
  // Path back to the shop; its sign is the zone (188,328 88x40).
  Polygon(b, {{186, 478}, {194, 376}, {256, 376}, {268, 478}}, Rgb(200, 170, 120));
  for (int y = 390; y < 478; y += 14)
    Line(b, {192, double(y)}, {262, double(y)}, 2, Rgb(150, 120, 80));
  Fill(b, Rect{222, 336, 228, 378}, Rgb(90, 62, 38));
  Polygon(b, {{196, 334}, {258, 334}, {268, 346}, {258, 358}, {196, 358}}, Rgb(30, 110, 80));
  TextStyle shop{"DejaVu Sans", 8, clWhite, platform::fsBold};
  Text(b, 204, 339, "SHOP", shop);
  return b;
}

// ---------------------------------------------------------------- _PICKS: a pop-up window
Bitmap Picks() {
  Bitmap b = Inside();
  // Dims the whole room to 40 percent before the window is drawn, so the window keeps its full
  // colours; later on, this line would darken it too.
  for (Color& p : b.GetSurface().pixels) p = Scale(p, 0.4);
  Shadow(b, 64, 54, 580, 428, 12, 16, 0.6);
  RoundRect(b, 64, 54, 580, 428, 12, Rgb(200, 160, 82));
  RoundRect(b, 68, 58, 576, 424, 10, Rgb(246, 240, 224));
  TextStyle head{"DejaVu Serif", 16, Rgb(30, 56, 90), platform::fsBold};
  Text(b, 90, 70, "Staff picks", head);
  TextStyle note{"DejaVu Sans", 8, Rgb(90, 80, 60), 0};
  Text(b, 250, 78, "Click a board to take it. The lit board is your choice.", note);
  const int designs[3] = {0, 5, 9};
  const char* names[3] = {"Ripple 130", "Crosswind 142", "Kicker 135"};
  TextStyle name{"DejaVu Sans", 9, Rgb(40, 40, 50), platform::fsBold};
  // designs and names share the index. Cards step by 150, so x is 110, 260 and 410; each card
  // spans x + 4 to x + 116, and its board and name are centred on x + 60.
  for (int i = 0; i < 3; ++i) {
    int x = 110 + i * 150;
    RoundRect(b, x + 4, 116, x + 116, 334, 8, Rgb(226, 232, 236));
    DrawBoard(b, x + 60, 214, 170, 46, designs[i], true);
    TextCentred(b, x + 60, 310, names[i], name);
  }
  const char* labels[2] = {"Back to the shop", "Ask for more"};
  for (int i = 0; i < 2; ++i) {
    int x = i == 0 ? 94 : 404;
    RoundRect(b, x, 360, x + 142, 402, 10, Rgb(30, 90, 140));
    TextStyle t{"DejaVu Sans", 10, clWhite, platform::fsBold};
    TextCentred(b, x + 71, 373, labels[i], t);
  }
  return b;
}

// ---------------------------------------------------------------- E: full-screen pictures
Bitmap Poster() {
  Bitmap b(640, 480);
  Planks(b, Rect{0, 0, 640, 480}, 40, Rgb(170, 124, 76), 61);
  Shadow(b, 120, 30, 520, 450, 2, 14, 0.5);
  VGradient(b, Rect{120, 30, 520, 450}, Rgb(250, 200, 90), Rgb(240, 120, 60));
  Circle(b, 320, 210, 90, Rgb(255, 236, 150));
  // Covers the sun from y = 240 down, and the sun reaches from 120 to 300, so it appears to sink
  // into the lake.
  Water(b, Rect{120, 240, 520, 450}, 13);
  DrawBoat(b, 280, 300, 170, clWhite, Rgb(30, 90, 170), true);
  DrawRider(b, 440, 330, 60, Rgb(230, 60, 40));
  Line(b, {240, 272}, {428, 300}, 1.2, Rgb(40, 40, 40));
  TextStyle head{"DejaVu Serif", 30, Rgb(40, 30, 60), platform::fsBold};
  TextCentred(b, 320, 46, "SUMMER JAM", head);
  TextStyle sub{"DejaVu Sans", 13, Rgb(60, 40, 40), platform::fsBold};
  TextCentred(b, 320, 92, "Wakeboard contest on Lake Brindock", sub);
  TextStyle body{"DejaVu Sans", 11, clWhite, platform::fsBold, true};
  TextCentred(b, 320, 380, "Saturday from ten - free tows for beginners", body);
  TextCentred(b, 320, 404, "Sign up at the counter", body);
  TextStyle hint{"DejaVu Sans", 8, Rgb(250, 240, 220), 0, true};
  TextCentred(b, 320, 458, "Click to go back", hint);
  for (Pt p : {Pt{132, 42}, Pt{508, 42}}) Circle(b, p.x, p.y, 5, Rgb(200, 30, 30));
  return b;
}

Bitmap LakeMap() {
  Bitmap b(640, 480, Rgb(234, 224, 192));
  Grain(b, Rect{0, 0, 640, 480}, 0.04, 71);
  std::vector<Pt> lake;
  // Places 48 points around an ellipse of 230 by 150, with two waves varying the radius between
  // 0.81 and 1.19 of that. The first point, at angle 0, has r = 1.07 and so x = 330 + 246.1 =
  // 576.1.
  for (int i = 0; i < 48; ++i) {
    double a = i * 2 * M_PI / 48;
    double r = 1 + 0.12 * std::sin(3 * a) + 0.07 * std::cos(5 * a);
    lake.push_back({330 + std::cos(a) * 230 * r, 250 + std::sin(a) * 150 * r});
  }
  Polygon(b, lake, Rgb(110, 176, 220));
  Polyline(b, lake, 2, Rgb(60, 110, 150));
  // Polyline leaves its ends open, so the stretch from the last point back to the first is drawn
  // here.
  Line(b, lake.back(), lake.front(), 2, Rgb(60, 110, 150));
  Ellipse(b, 300, 230, 40, 24, Rgb(130, 180, 110));
  // The slalom course and the jump.
  for (int i = 0; i < 6; ++i) Circle(b, 380 + i * 28, 200 + (i % 2) * 40, 4, Rgb(220, 40, 40));
  Polygon(b, {{420, 320}, {470, 310}, {470, 330}}, Rgb(120, 80, 40));
  Polyline(b, {{140, 330}, {250, 320}, {380, 330}, {460, 320}}, 2, Rgb(255, 255, 255));
  // The shop on the shore.
  Fill(b, Rect{88, 352, 118, 376}, Rgb(150, 60, 48));
  TextStyle label{"DejaVu Sans", 10, Rgb(50, 40, 30), platform::fsBold};
  Text(b, 66, 380, "Brindock shop", label);
  // Labels are placed by fixed coordinates, not from the shapes they name; whoever moves an item
  // has to move its label.
  Text(b, 372, 160, "Slalom course", label);
  Text(b, 430, 336, "Ramp", label);
  Text(b, 270, 198, "Heron island", label);
  TextStyle head{"DejaVu Serif", 22, Rgb(40, 60, 90), platform::fsBold};
  TextCentred(b, 320, 22, "Lake Brindock", head);
  // A compass rose.
  Polygon(b, {{580, 390}, {588, 420}, {580, 414}, {572, 420}}, Rgb(60, 60, 60));
  Text(b, 575, 372, "N", label);
  TextStyle hint{"DejaVu Sans", 8, Rgb(90, 80, 60), 0};
  TextCentred(b, 320, 458, "Click to go back", hint);
  return b;
}

}  // namespace

// Names are matched exactly, case included. An unknown one throws rather than giving an empty
// picture, so a new room name needs a branch here. Each call draws the picture anew.
Bitmap DrawRoom(const std::string& name) {
  if (name == "OUTSIDE") return Outside();
  if (name == "INSIDE") return Inside();
  if (name == "GAME") return Dock();
  if (name == "_PICKS") return Picks();
  throw std::runtime_error("no artwork for room " + name);
}

// Same rule as DrawRoom: an exact match or std::runtime_error, which is a std::exception, the kind
// main catches.
Bitmap DrawPicture(const std::string& name) {
  if (name == "poster") return Poster();
  if (name == "lakemap") return LakeMap();
  throw std::runtime_error("no artwork for picture " + name);
}

// Works on a copy, so unlit keeps its pixels. Zones are lit one after another on the same bitmap,
// so pixels shared by two zones are brightened twice, as where the sale sticker lies inside the
// shop window. For the sun's zone at 524, 26 with size 72, columns 524 to 594 are lit.
Bitmap LightRoom(const Bitmap& unlit, const Room& room) {
  Bitmap lit = unlit;
  // The lit block of a zone is its copy rectangle: the last column and row are not copied.
  for (const Zone& z : room.zones)
    LightUp(lit, Rect{z.x, z.y, z.x + z.w - 1, z.y + z.h - 1}, kGlow);
  return lit;
}

}  // namespace storegen
