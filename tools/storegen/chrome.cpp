// The store's fixed pictures: the name panel, catalogue and product pages with their arrows
// and marks, the question and web-page dialogs and the game menu.
#include <cmath>

#include "formats/geometria.h"
#include "storegen/parts.h"
#include "storegen/shapes.h"

namespace storegen {
namespace {

// The see-through colour. PanelPicture leaves it outside the panel's body, and
// DrawCatalogueBackground names it as transparent when it lays the panel on the page, so a body
// pixel of exactly this colour would show as a hole.
constexpr Color kFuchsia = platform::clFuchsia;
constexpr Color kSteel = Rgb(58, 84, 112);
constexpr Color kSteelDark = Rgb(28, 44, 64);
constexpr Color kIcon = Rgb(210, 222, 232);
// Used both for the socket in SlotCard and as the ground of the lamps in DrawLeds. Changing it for
// one alone would make the lamp's square edge visible in the socket.
constexpr Color kLedPlate = Rgb(12, 28, 46);
constexpr Color kPageTop = Rgb(22, 74, 112);
constexpr Color kPageBottom = Rgb(8, 34, 58);

// A round button with a bevel; lit buttons glow gold.
void RoundButton(Bitmap& b, double cx, double cy, double r, bool lit) {
  // Later shapes cover earlier ones: an offset shadow, the rim, a face 2 pixels smaller, then a
  // highlight in the upper half. For a radius of 15 the face has radius 13 and the highlight sits
  // 6.75 above the centre.
  Circle(b, cx + 1, cy + 2, r, platform::clBlack, 0.45);
  Circle(b, cx, cy, r, lit ? Rgb(255, 226, 140) : Rgb(150, 170, 190));
  Circle(b, cx, cy, r - 2, lit ? Rgb(240, 170, 40) : kSteel);
  Ellipse(b, cx, cy - r * 0.45, r * 0.7, r * 0.38, platform::clWhite, lit ? 0.35 : 0.18);
}

// A left-pointing arrow, 18 wide and 16 high, centred on the given point. The outline starts at
// the tip and runs round the head and shaft.
void BackIcon(Bitmap& b, double cx, double cy, Color c) {
  Polygon(b,
          {{cx - 9, cy},
           {cx - 1, cy - 8},
           {cx - 1, cy - 3},
           {cx + 9, cy - 3},
           {cx + 9, cy + 3},
           {cx - 1, cy + 3},
           {cx - 1, cy + 8}},
          c);
}

// Draws a whole ring, cuts a gap in its top with a wedge in the colour fill, then puts the upright
// stroke in the gap. The order matters, and fill must equal the colour already under the icon or
// the wedge shows.
void ExitIcon(Bitmap& b, double cx, double cy, Color c, Color fill) {
  Ring(b, cx, cy + 1, 8, 2.6, c);
  Polygon(b, {{cx - 4, cy - 10}, {cx + 4, cy - 10}, {cx + 2, cy - 3}, {cx - 2, cy - 3}}, fill);
  Line(b, {cx, cy - 10}, {cx, cy}, 2.6, c);
}

void WebIcon(Bitmap& b, double cx, double cy, Color c) {
  Ring(b, cx, cy, 9, 2, c);
  Ellipse(b, cx, cy, 3.5, 9, c, 0.0);
  Ring(b, cx, cy, 9, 2, c);
  Line(b, {cx - 9, cy}, {cx + 9, cy}, 1.6, c);
  // The two short chords lie 5 above and below the centre. A circle of radius 9 is about 7.5 wide
  // to each side there, so a half-length of 7 ends them within the ring.
  Line(b, {cx - 7, cy - 5}, {cx + 7, cy - 5}, 1.2, c);
  Line(b, {cx - 7, cy + 5}, {cx + 7, cy + 5}, 1.2, c);
  Line(b, {cx, cy - 9}, {cx, cy + 9}, 1.6, c);
}

// The four room keys of the panel, each kept inside the part of its block that no other key's
// block shares.
struct Key {
  // The corners in order, without repeating the first. PanelPicture outlines lit keys through
  // corners 0, 1, 2 and back to 0, so a shape needs at least three points, and a fourth would be
  // left out of that outline.
  std::vector<Pt> shape;
};
// Top, right, bottom and left of the socket centred at (236.5, 60).
const Key kKeys[4] = {
    {{{236.5, 38.5}, {244, 51}, {229, 51}}},
    {{{252, 51.5}, {268, 58}, {252, 64}}},
    {{{228, 66}, {245, 66}, {236.5, 81}}},
    {{{205, 57.5}, {221, 50}, {221, 64}}},
};

// Draws the panel in one state. Only the three round buttons and the room keys depend on lit; the
// body, plate, hint line and lettering come from the same calls with the same values, so the two
// pictures line up.
Bitmap PanelPicture(bool lit) {
  Bitmap b(416, 112, kFuchsia);
  // The shape: a gently waving top edge and a rounded top-right corner; hard edges only, so
  // nothing but the body meets the see-through colour.
  std::vector<Pt> shape;
  // The edge swings 3 pixels about row 17, so it stays between rows 14 and 20.
  for (int x = 0; x <= 392; x += 4) shape.push_back({double(x), 17 + 3 * std::sin(x / 21.0)});
  for (int a = 0; a <= 8; ++a) {
    // The angle runs from -90 degrees to 0 in eight steps around (392, 44) with radii 24 and 27.
    // The corner therefore starts at (392, 17), close to the end of the wave, and finishes on the
    // right side at (416, 44).
    double t = -M_PI / 2 + a * (M_PI / 2) / 8;
    shape.push_back({392 + 24 * std::cos(t), 44 + 27 * std::sin(t)});
  }
  shape.push_back({416, 112});
  shape.push_back({0, 112});
  PolygonHard(b, shape, kSteelDark);
  auto& s = b.GetSurface();
  // Holds the first body row of each column. The start value of 112 means that a column without
  // body pixels leaves the loops below nothing to paint.
  std::vector<int> top(416, 112);
  for (int x = 0; x < 416; ++x)
    for (int y = 0; y < 112; ++y)
      if (s.At(x, y) != kFuchsia) {
        top[x] = y;
        break;
      }
  for (int x = 0; x < 416; ++x)
    for (int y = top[x]; y < 112; ++y) {
      // Row 14 is the highest the wave reaches and 112 - 14 is 98, so the blend runs from 0 there
      // to 97/98 in the last row. It depends on the row, not on the depth below the edge, which
      // keeps the shading level under the wave.
      Color c = Mix(Rgb(40, 66, 100), Rgb(14, 26, 44), (y - 14) / 98.0);
      s.At(x, y) = c;
    }
  Grain(b, Rect{0, 0, 416, 112}, 0.03, 7);
  for (int x = 0; x < 416; ++x) {
    for (int y = 0; y < top[x]; ++y) s.At(x, y) = kFuchsia;  // the grain stays inside
    for (int y = top[x]; y < 112; ++y) {
      // A body pixel that ended up in the see-through colour would become a hole when the panel is
      // drawn, so it is given the dark body colour.
      if (s.At(x, y) == kFuchsia) s.At(x, y) = Rgb(14, 26, 44);
      // The first two body rows of each column become a gold rim and the third a brown line
      // beneath it. Measuring from top[x] makes both follow the wave.
      if (y - top[x] < 2)
        s.At(x, y) = Rgb(222, 178, 92);
      else if (y - top[x] < 3)
        s.At(x, y) = Rgb(120, 90, 40);
    }
  }

  // The title plate: one flat colour where the strip fonts are drawn.
  Fill(b, Rect{4, 26, 202, 62}, Rgb(200, 160, 82));
  // Each fill is 1 pixel smaller on every side than the one before, which leaves two thin frames
  // around a flat plate of 194 by 32.
  Fill(b, Rect{5, 27, 201, 61}, Rgb(90, 66, 30));
  Fill(b, Rect{6, 28, 200, 60}, kPlate);

  // Back, exit and web buttons.
  const double cy = 77;
  const double xs[3] = {35.5, 96, 155};
  for (int i = 0; i < 3; ++i) {
    RoundButton(b, xs[i], cy, 15, lit);
    Color ic = lit ? platform::clWhite : kIcon;
    // Repeats the face colours of RoundButton, because ExitIcon uses this value to cut its ring.
    // The two places must change together.
    Color fill = lit ? Rgb(240, 170, 40) : kSteel;
    if (i == 0) BackIcon(b, xs[i], cy, ic);
    if (i == 1) ExitIcon(b, xs[i], cy, ic, fill);
    if (i == 2) WebIcon(b, xs[i], cy, ic);
  }

  // The hint line.
  RoundRect(b, 28, 92, 412, 107, 6, Rgb(120, 100, 60));
  RoundRect(b, 29, 93, 411, 106, 5, kRibbon);

  // The room keys in their round socket.
  Circle(b, 236.5, 60, 31, Rgb(200, 160, 82));
  // Two pixels less in radius than the circle before it, which remains visible as the socket's
  // gold rim. The keys are drawn afterwards and lie on top.
  Circle(b, 236.5, 60, 29, Rgb(8, 16, 28));
  Circle(b, 236.5, 60, 8, Rgb(34, 52, 76));
  for (const Key& k : kKeys) {
    if (lit) {
      Polygon(b, k.shape, Rgb(255, 200, 70));
      Polyline(b, {k.shape[0], k.shape[1], k.shape[2], k.shape[0]}, 1.2, Rgb(255, 246, 200));
    } else {
      Polygon(b, k.shape, Rgb(96, 124, 152));
    }
  }

  // The shop's name on the right.
  TextStyle name{"DejaVu Serif", 15, Rgb(236, 196, 104), platform::fsBold, true};
  Text(b, 288, 34, "Brindock", name);
  TextStyle sub{"DejaVu Sans", 7, Rgb(170, 196, 220), 0};
  Text(b, 292, 62, "LAKESIDE WATERSPORTS", sub);
  std::vector<Pt> wave;
  // Starts at x 290 and swings 2.5 pixels about row 80, which keeps it between the lettering above
  // and the hint line that begins at row 92.
  for (int x = 290; x <= 404; x += 2) wave.push_back({double(x), 80 + 2.5 * std::sin(x / 6.0)});
  Polyline(b, wave, 1.4, Rgb(90, 150, 200));
  return b;
}

// Shared by the catalogue and product pages, so both stand on the same ground. It paints the whole
// 640 by 480 area and has to come before anything else on the page.
void PageBackground(Bitmap& b) {
  VGradient(b, Rect{0, 0, 640, 480}, kPageTop, kPageBottom);
  Streaks(b, Rect{0, 0, 640, 480}, 0.05, 40, 11);
  // Nine faint waves, 52 rows apart, from about row 40 to row 456. Their points run from x -10 to
  // 646, past both sides, so no line end shows, and adding i inside the sine shifts each wave
  // against the one above.
  for (int i = 0; i < 9; ++i) {
    std::vector<Pt> wake;
    for (int x = -10; x <= 650; x += 8)
      wake.push_back({double(x), 40 + i * 52 + 6 * std::sin(x / 37.0 + i)});
    Polyline(b, wake, 1, platform::clWhite, 0.06);
  }
}

// An arrow tab: a rounded block with a triangle pointing up or down.
void ArrowTab(Bitmap& b, const Rect& r, bool up, bool lit) {
  RoundRect(b, r.left, r.top, r.right, r.bottom, 8, lit ? Rgb(255, 230, 150) : Rgb(120, 150, 180));
  RoundRect(b, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, 6,
            lit ? Rgb(236, 160, 36) : Rgb(36, 66, 98));
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // The triangle is sized from the shorter side so that it fits tall and wide tabs alike. A tab of
  // 37 by 62 gives 11.1: the tip lies 11.1 from the centre and the base 7.8 on the other side.
  double w = std::min(r.Width(), r.Height()) * 0.3;
  std::vector<Pt> tri =
      up ? std::vector<Pt>{{cx, cy - w}, {cx + w, cy + w * 0.7}, {cx - w, cy + w * 0.7}}
         : std::vector<Pt>{{cx, cy + w}, {cx - w, cy - w * 0.7}, {cx + w, cy - w * 0.7}};
  Polygon(b, tri, lit ? platform::clWhite : Rgb(170, 196, 220));
}

// Page positions of the two tabs. The unlit ones in DrawCatalogueBackground and the lit ones in
// DrawPageArrows are both drawn from these rectangles, so they move together.
constexpr Rect kPrevTab{601, 88, 638, 150};
constexpr Rect kNextTab{601, 423, 638, 477};

void SlotCard(Bitmap& b, int x, int y) {
  // The point (x, y) is the corner of the picture area, not of the card. The card reaches 4 pixels
  // above and to the left of it, and the inner plate leaves 1 pixel around an area of 130 by 100.
  Shadow(b, x - 4, y - 4, x + 134, y + 104, 6, 8, 0.5);
  RoundRect(b, x - 4, y - 4, x + 134, y + 104, 6, Rgb(250, 248, 240));
  RoundRect(b, x - 1, y - 1, x + 131, y + 101, 2, Rgb(210, 216, 222));
  // The socket behind the item's mark.
  RoundRect(b, x - 21, y - 8, x - 1, y + 12, 4, Rgb(150, 120, 60));
  // The dark square is 16 by 16, so a 14 by 14 lamp from DrawLeds fits with a pixel to spare on
  // each side. The socket overlaps the card's left edge and must be drawn after it.
  Fill(b, Rect{x - 19, y - 6, x - 3, y + 10}, kLedPlate);
}

}  // namespace

Pair DrawPanel() {
  return {PanelPicture(false), PanelPicture(true)};
}

// Builds the complete catalogue page with unlit tabs. DrawProductPage later copies the button area
// out of a page like this one, so the panel has to be drawn first, then this, then the product
// page.
Bitmap DrawCatalogueBackground(const Bitmap& panel) {
  Bitmap b(640, 480);
  PageBackground(b);
  TextStyle title{"DejaVu Serif", 24, Rgb(240, 200, 110), platform::fsBold, true};
  Text(b, 26, 30, "Brindock", title);
  TextStyle sub{"DejaVu Sans", 9, Rgb(180, 208, 232), platform::fsBold};
  Text(b, 30, 72, "LAKESIDE WATERSPORTS", sub);
  Line(b, {28, 96}, {228, 96}, 1.5, Rgb(200, 160, 82));
  TextStyle body{"DejaVu Sans", 9, Rgb(214, 228, 240), 0};
  const char* lines[] = {"Point at a picture to see",
                         "its name. Click it for the",
                         "details.",
                         "",
                         "A green light marks",
                         "your choice."};
  int y = 116;
  for (const char* l : lines) {
    Text(b, 30, y, l, body);
    y += 18;
  }
  // A small boat on its wake, as a signature.
  std::vector<Pt> wake;
  for (int x = 30; x <= 200; x += 4) wake.push_back({double(x), 336 + 4 * std::sin(x / 9.0)});
  Polyline(b, wake, 2, platform::clWhite, 0.5);
  DrawBoat(b, 130, 318, 110, Rgb(236, 240, 244), Rgb(220, 70, 50), true);

  // The cards take their places from the shared slot table rather than from numbers here, so a
  // changed slot moves its card and socket with it.
  for (const formats::Rango& s : formats::kCasillasArticulo) SlotCard(b, s.x1, s.y1);
  ArrowTab(b, kPrevTab, true, false);
  ArrowTab(b, kNextTab, false, false);

  // The panel sits at the bottom, as in the rooms, with its back, exit and web buttons; its
  // title plate is the title strip.
  Bitmap p = panel;
  // Transparency is set on the local bitmap because the caller's panel is const. Without it, the
  // ground above the wavy edge would cover the page in solid fuchsia.
  p.transparent = true;
  p.transparent_color = kFuchsia;
  // The panel is 112 high and starts at row 375, so it would reach row 487; its last 7 rows fall
  // below the 480-row page.
  b.GetCanvas().Draw(0, 375, p);
  return b;
}

Bitmap DrawPageArrows() {
  Bitmap b(40, 480, kPageBottom);
  // Shifting by 600 turns columns 601 to 638 into 1 to 38 of a strip 40 wide. Rows are not
  // shifted, because the strip is as high as the page.
  ArrowTab(b, kPrevTab.Offset(-600, 0), true, true);
  ArrowTab(b, kNextTab.Offset(-600, 0), false, true);
  return b;
}

Pair DrawProductArrows() {
  Pair p{Bitmap(49, 129, kPageTop), Bitmap(49, 129, kPageTop)};
  // The loop draws both states with the same rectangles, so only the tab colours differ and a lit
  // tab covers its unlit one exactly.
  for (int lit = 0; lit < 2; ++lit) {
    Bitmap& b = lit ? p.lit : p.unlit;
    VGradient(b, Rect{0, 0, 49, 129}, Rgb(16, 60, 94), Rgb(12, 48, 78));
    // DrawProductPage cuts the tabs out of the unlit bitmap by the source rectangles of the
    // product arrow constants, so these positions have to agree with those constants.
    ArrowTab(b, Rect{2, 2, 47, 62}, true, lit);
    ArrowTab(b, Rect{2, 67, 47, 127}, false, lit);
  }
  return p;
}

Pair DrawDescriptionArrows() {
  Pair p{Bitmap(24, 55), Bitmap(24, 55)};
  for (int lit = 0; lit < 2; ++lit) {
    Bitmap& b = lit ? p.lit : p.unlit;
    Fill(b, Rect{0, 0, 24, 55}, Rgb(10, 40, 66));
    // Placed under the same condition as the product arrows, but cut out by the text arrow
    // constants. The tabs are 22 by 25, which gives ArrowTab a triangle size of 6.6.
    ArrowTab(b, Rect{1, 1, 23, 26}, true, lit);
    ArrowTab(b, Rect{1, 29, 23, 54}, false, lit);
  }
  return p;
}

// Expects finished pictures: base is the catalogue page with the panel already on it, and prod and
// desc are the arrow pairs, of which only the unlit halves are used here.
Bitmap DrawProductPage(const Bitmap& base, const Pair& prod, const Pair& desc) {
  Bitmap b(640, 480);
  PageBackground(b);
  TextStyle title{"DejaVu Serif", 18, Rgb(240, 200, 110), platform::fsBold, true};
  Text(b, 66, 60, "Product details", title);
  Line(b, {66, 96}, {378, 96}, 1.5, Rgb(200, 160, 82));
  // Picture frame (the picture is 300 x 220 at 71, 121) and the text box (123, 375, 390 x 30).
  Shadow(b, 63, 113, 379, 349, 6, 10, 0.55);
  RoundRect(b, 63, 113, 379, 349, 6, Rgb(250, 248, 240));
  // The picture covers columns 71 to 371 and rows 121 to 341, so this fill leaves 1 pixel visible
  // on each side. The text box fill below does the same around its 390 by 30 area.
  Fill(b, Rect{70, 120, 372, 342}, Rgb(200, 206, 212));
  Shadow(b, 117, 369, 519, 411, 4, 6, 0.5);
  RoundRect(b, 117, 369, 519, 411, 4, Rgb(250, 248, 240));
  Fill(b, Rect{122, 374, 514, 406}, Rgb(230, 230, 230));
  TextStyle note{"DejaVu Sans", 8, Rgb(190, 212, 232), 0};
  Text(b, 404, 130, "Use the arrows on the", note);
  Text(b, 404, 146, "right to see the other", note);
  Text(b, 404, 162, "products.", note);
  Text(b, 404, 196, "The small arrows beside", note);
  Text(b, 404, 212, "the text scroll it.", note);
  // The arrows unlit, exactly where the lit ones are copied.
  auto& c = b.GetCanvas();
  for (const formats::FlechaProducto* f :
       {&formats::kFlechaProductoAnterior, &formats::kFlechaProductoSiguiente})
    c.CopyRect(f->pantalla, prod.unlit.GetCanvas(), f->origen);
  for (const formats::FlechaProducto* f :
       {&formats::kFlechaTextoArriba, &formats::kFlechaTextoAbajo})
    c.CopyRect(f->pantalla, desc.unlit.GetCanvas(), f->origen);
  // The back, exit and web buttons are restored from the catalogue background: the same
  // pixels here.
  for (int y = 432; y < 480; ++y)
    Fill(b, Rect{0, y, 640, y + 1}, Mix(Rgb(40, 66, 100), Rgb(14, 26, 44), (y - 375 - 14) / 98.0));
  // A straight gold band in place of the panel's wavy rim. The strip under it is shaded by the
  // panel's own formula, less the 375 rows of offset: row 432 is panel row 57, a blend of 43/98,
  // so it matches the block copied in below.
  Fill(b, Rect{0, 430, 640, 432}, Rgb(222, 178, 92));
  // The panel's hint line moved down by 375, from rows 92 to 107 to rows 467 to 482, and stretched
  // right to column 612. Its lower edge falls outside the page, as it does on the catalogue page.
  RoundRect(b, 28, 467, 612, 482, 6, Rgb(120, 100, 60));
  RoundRect(b, 29, 468, 611, 481, 5, kRibbon);
  // This must stay last: the strip, the gold band and the hint line all run across the page, and
  // those reaching into this corner would paint over the copied buttons.
  CopySame(b, base, Rect{0, 438, 190, 480});
  return b;
}

Pair DrawLeds() {
  Pair p{Bitmap(14, 14, kLedPlate), Bitmap(14, 14, kLedPlate)};
  Ring(p.unlit, 7, 7, 4.5, 1.6, Rgb(120, 150, 130));
  Circle(p.unlit, 7, 7, 2.2, Rgb(60, 90, 70));
  // The faint halo goes down first, then the solid core, then a small glint up and to the left.
  // Drawn later, the halo would tint the core.
  Circle(p.lit, 7, 7, 6.5, Rgb(60, 255, 120), 0.35);
  Circle(p.lit, 7, 7, 5, Rgb(40, 220, 90));
  Circle(p.lit, 6, 5.5, 2, Rgb(220, 255, 230));
  return p;
}

// The flag second picks another colour scheme, border and typeface, while size, button places and
// labels stay the same. Each state is a whole dialog, and its ground and border do not depend on
// lit.
Pair DrawQuestionDialog(bool second) {
  constexpr int w = formats::kAnchoPregunta, h = formats::kAltoPregunta;
  Pair p;
  for (int lit = 0; lit < 2; ++lit) {
    Bitmap b(w, h, second ? kSandFill : kDialogFill);
    if (second) {
      Fill(b, Rect{0, 0, w, 3}, Rgb(120, 80, 40));
      Fill(b, Rect{0, h - 3, w, h}, Rgb(120, 80, 40));
      Fill(b, Rect{0, 0, 3, h}, Rgb(120, 80, 40));
      Fill(b, Rect{w - 3, 0, w, h}, Rgb(120, 80, 40));
      // Dashes of 4 pixels every 8 pixels. One starts at w - 7 at the latest and so ends by w - 3,
      // where the right border begins.
      for (int x = 6; x < w - 6; x += 8) Fill(b, Rect{x, 4, x + 4, 5}, Rgb(170, 130, 80));
    } else {
      Fill(b, Rect{0, 0, w, 2}, Rgb(200, 160, 82));
      Fill(b, Rect{0, h - 2, w, h}, Rgb(200, 160, 82));
      Fill(b, Rect{0, 0, 2, h}, Rgb(200, 160, 82));
      Fill(b, Rect{w - 2, 0, w, h}, Rgb(200, 160, 82));
      Fill(b, Rect{3, 3, w - 3, 4}, Rgb(60, 96, 130));
    }
    // Each button is drawn over the pixels the dialog copies when it lights.
    const Rect buttons[2] = {formats::kBotonSi.copia, formats::kBotonNo.copia};
    const char* labels[2] = {"YES", "NO"};
    for (int i = 0; i < 2; ++i) {
      const Rect& r = buttons[i];
      Color face = second ? (lit ? Rgb(236, 150, 60) : Rgb(150, 100, 56))
                          : (lit ? Rgb(244, 184, 60) : Rgb(44, 90, 126));
      Color edge = second ? Rgb(90, 56, 26) : (lit ? Rgb(255, 236, 170) : Rgb(120, 160, 196));
      // Insets of 1 and 3 pixels keep the edge and face inside the rectangle that gets copied.
      // Anything painted outside it would not change when the button lights.
      RoundRect(b, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 8, edge);
      RoundRect(b, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3, 6, face);
      Ellipse(b, (r.left + r.right) / 2.0, r.top + 9, 24, 5, platform::clWhite, lit ? 0.3 : 0.12);
      TextStyle t{"DejaVu Sans", 10, lit ? platform::clWhite : Rgb(236, 236, 230),
                  platform::fsBold};
      if (second) t.face = "DejaVu Serif";
      TextCentred(b, (r.left + r.right) / 2, r.top + 7, labels[i], t);
    }
    (lit ? p.lit : p.unlit) = std::move(b);
  }
  return p;
}

Pair DrawWebDialog() {
  struct Choice {
    Rect r;
    const char* label;
  };
  // The choices in the dialog's order, each drawn over the pixels it copies when it lights.
  const char* labels[6] = {"Morvanes home",    "News", "Downloads", "Boat club",
                           "Wakeboard school", "Forum"};
  Choice choices[6];
  // The index ties three things together: the label, the rectangle in kOpcionesWeb and the icon
  // case in the switch below. Reordering one means reordering all three.
  for (int i = 0; i < 6; ++i) choices[i] = {formats::kOpcionesWeb[i].Rectangulo(), labels[i]};
  constexpr int w = formats::kAnchoWeb, h = formats::kAltoWeb;
  Pair p;
  for (int lit = 0; lit < 2; ++lit) {
    Bitmap b(w, h);
    VGradient(b, Rect{0, 0, w, h}, Rgb(16, 52, 84), Rgb(8, 26, 44));
    Fill(b, Rect{0, 0, w, 2}, Rgb(200, 160, 82));
    Fill(b, Rect{0, h - 2, w, h}, Rgb(200, 160, 82));
    Fill(b, Rect{0, 0, 2, h}, Rgb(200, 160, 82));
    Fill(b, Rect{w - 2, 0, w, h}, Rgb(200, 160, 82));
    TextStyle head{"DejaVu Serif", 13, Rgb(240, 200, 110), platform::fsBold, true};
    Text(b, 18, 112, "Web pages", head);
    TextStyle body{"DejaVu Sans", 8, Rgb(200, 218, 234), 0};
    const char* lines[] = {"Pick a page.", "Zorbalin closes", "and the game", "opens it for you."};
    for (int i = 0; i < 4; ++i) Text(b, 20, 144 + i * 16, lines[i], body);
    Ring(b, 368, 143, 26, 2, Rgb(90, 140, 190));
    Ellipse(b, 368, 143, 11, 26, Rgb(90, 140, 190), 0.15);
    Line(b, {342, 143}, {394, 143}, 1.5, Rgb(90, 140, 190));
    for (int i = 0; i < 6; ++i) {
      const Choice& ch = choices[i];
      const Rect& r = ch.r;
      bool on = lit;
      RoundRect(b, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3, 10,
                on ? Rgb(255, 230, 150) : Rgb(70, 110, 150));
      RoundRect(b, r.left + 5, r.top + 5, r.right - 5, r.bottom - 5, 8,
                on ? Rgb(226, 150, 40) : Rgb(26, 62, 98));
      double cx = (r.left + r.right) / 2.0, cy = r.top + 34;
      Color ic = on ? platform::clWhite : Rgb(170, 200, 226);
      switch (i) {
        case 0:  // a house
          Polygon(b, {{cx - 16, cy}, {cx, cy - 15}, {cx + 16, cy}}, ic);
          Fill(b, Rect{int(cx) - 11, int(cy), int(cx) + 11, int(cy) + 14}, ic);
          // The door is painted in the plate's face colour for the current state, so it looks like
          // an opening in the house. The lines on the news sheet use a similar contrast.
          Fill(b, Rect{int(cx) - 3, int(cy) + 5, int(cx) + 3, int(cy) + 14},
               on ? Rgb(226, 150, 40) : Rgb(26, 62, 98));
          break;
        case 1:  // a news sheet
          RoundRect(b, cx - 14, cy - 15, cx + 14, cy + 14, 2, ic);
          for (int k = 0; k < 5; ++k)
            Line(b, {cx - 10, cy - 9 + k * 5.0}, {cx + 10, cy - 9 + k * 5.0}, 1.4,
                 on ? Rgb(160, 100, 20) : Rgb(26, 62, 98));
          break;
        case 2:  // a download arrow
          Polygon(b,
                  {{cx - 5, cy - 15},
                   {cx + 5, cy - 15},
                   {cx + 5, cy},
                   {cx + 12, cy},
                   {cx, cy + 12},
                   {cx - 12, cy},
                   {cx - 5, cy}},
                  ic);
          Line(b, {cx - 15, cy + 15}, {cx + 15, cy + 15}, 2.5, ic);
          break;
        case 3:
          DrawBoat(b, cx, cy + 6, 44, ic, Rgb(220, 70, 50), false);
          break;
        case 4:
          // The board takes no colour from ic, so for this choice only the plate and the caption
          // show the lit state.
          DrawBoard(b, cx, cy, 46, 14, 2, false);
          break;
        case 5:  // two speech bubbles
          RoundRect(b, cx - 18, cy - 14, cx + 4, cy + 2, 6, ic);
          // The second bubble overlaps the first by 8 columns and 6 rows. The darker mix keeps the
          // two apart where they meet.
          RoundRect(b, cx - 4, cy - 4, cx + 18, cy + 12, 6, Mix(ic, platform::clBlack, 0.2));
          break;
      }
      TextStyle t{"DejaVu Sans", 9, on ? platform::clWhite : Rgb(220, 232, 244), platform::fsBold};
      TextCentred(b, int(cx), r.top + 60, ch.label, t);
    }
    (lit ? p.lit : p.unlit) = std::move(b);
  }
  return p;
}

// Paints the fixed background of the menu, with no choice marked and no button faces. Sky and
// water meet at row 200, and the card is laid over both.
Bitmap DrawGameMenu() {
  Bitmap b(640, 480);
  VGradient(b, Rect{0, 0, 640, 200}, Rgb(70, 140, 210), Rgb(180, 214, 240));
  VGradient(b, Rect{0, 200, 640, 480}, Rgb(36, 110, 160), Rgb(12, 50, 86));
  Streaks(b, Rect{0, 200, 640, 480}, 0.06, 30, 5);
  Shadow(b, 70, 52, 572, 404, 14, 14, 0.55);
  RoundRect(b, 70, 52, 572, 404, 14, Rgb(200, 160, 82));
  // Inset by 4 pixels, which leaves the gold card beneath as a border. DrawMenuMarks uses the same
  // fill colour as its ground, so marks placed on the card show no box.
  RoundRect(b, 74, 56, 568, 400, 11, kMenuCard);
  TextStyle head{"DejaVu Serif", 18, Rgb(30, 56, 90), platform::fsBold};
  Text(b, 96, 66, "Game menu", head);
  TextStyle label{"DejaVu Sans", 9, Rgb(40, 50, 60), 0};
  TextStyle caption{"DejaVu Sans", 9, Rgb(30, 56, 90), platform::fsBold};
  // The name box around the edit control (166, 110, 345 x 21).
  Text(b, 100, 112, "Name", caption);
  Fill(b, Rect{163, 107, 514, 134}, Rgb(120, 110, 90));
  // The edit control covers columns 166 to 511 and rows 110 to 131, so the white field shows 1
  // pixel around it and the darker fill adds a 2-pixel frame.
  Fill(b, Rect{165, 109, 512, 132}, platform::clWhite);
  Text(b, 100, 138, "Players", caption);
  Text(b, 224, 138, "Single", label);
  Text(b, 319, 138, "Double", label);
  Text(b, 100, 184, "Game", caption);
  const char* games[4] = {"Slalom", "Ramp jump", "Trick run", "Free ride"};
  const int gx[4] = {206, 208, 210, 211}, gy[4] = {184, 203, 223, 240};
  // Labels start 22 pixels right of the listed position, enough to clear a 15-pixel mark from
  // DrawMenuMarks. The rows are not evenly spaced, so they are listed rather than computed.
  for (int i = 0; i < 4; ++i) Text(b, gx[i] + 22, gy[i] - 1, games[i], label);
  Text(b, 100, 284, "Level", caption);
  const char* levels[3] = {"Easy", "Normal", "Hard"};
  const int lx[3] = {214, 217, 217}, ly[3] = {284, 303, 323};
  for (int i = 0; i < 3; ++i) Text(b, lx[i] + 22, ly[i] - 1, levels[i], label);
  Line(b, {96, 166}, {546, 166}, 1, Rgb(210, 196, 170));
  Line(b, {96, 268}, {546, 268}, 1, Rgb(210, 196, 170));
  // A rider behind a boat, on the card's right.
  std::vector<Pt> wake;
  for (int x = 352; x <= 540; x += 4) wake.push_back({double(x), 248 + 5 * std::sin(x / 11.0)});
  Polyline(b, wake, 2, Rgb(120, 170, 210));
  DrawBoat(b, 500, 234, 80, Rgb(240, 242, 246), Rgb(30, 90, 160), true);
  // The tow line is drawn after the boat and before the rider, so the rider's figure lies over its
  // end.
  Line(b, {458, 226}, {396, 236}, 1, Rgb(80, 80, 80));
  DrawRider(b, 388, 244, 34, Rgb(230, 90, 40));
  TextStyle hint{"DejaVu Sans", 8, Rgb(110, 100, 80), 0};
  Text(b, 100, 370, "Click beside a choice to pick it. PLAY starts the game, QUIT goes back.",
       hint);
  // Pads under the QUIT and PLAY buttons.
  Circle(b, 53, 444, 32, platform::clBlack, 0.35);
  Circle(b, 586, 443, 31, platform::clBlack, 0.35);
  return b;
}

// Both marks are full 15 by 13 pictures on the card's colour, so copying either one replaces the
// other completely. The ring has the same centre and radius in both and does not jump when the
// choice changes.
Pair DrawMenuMarks() {
  Pair p{Bitmap(15, 13, kMenuCard), Bitmap(15, 13, kMenuCard)};
  Ring(p.unlit, 7.5, 6.5, 5, 1.5, Rgb(140, 130, 110));
  Ring(p.lit, 7.5, 6.5, 5, 1.5, Rgb(90, 50, 10));
  Circle(p.lit, 7.5, 6.5, 3.6, Rgb(236, 120, 20));
  Circle(p.lit, 6.6, 5.4, 1.3, Rgb(255, 220, 160));
  return p;
}

}  // namespace storegen
