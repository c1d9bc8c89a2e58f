// Canvas text drawn through FreeType: placement in the text cell, brushes, clipping, bold,
// and the Windows-1252 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/pictures/canvas.h"
#include "platform/text/pixel_em.h"
#include "platform/text/text_drawing.h"

namespace platform {
namespace {

// Draws strings through Canvas into small in-memory surfaces and judges the result from the
// pixels. The usual path is to fill a surface with one known colour, point a canvas at it, set
// font and brush, call DrawText, and then read the surface back as a bounding box, a colour sum or
// a direct pixel comparison. TextWidth and TextHeight supply the expected cell, so measuring and
// drawing are checked against each other. The parameterised tests repeat this for each face, size
// and style in the instantiation list.
Surface Blank(int w, int h, Color fill) {
  Surface s;
  s.width = w;
  s.height = h;
  s.pixels.assign(static_cast<size_t>(w) * h, fill);
  return s;
}

// Bounding box of the pixels that differ from `background` (empty when none).
Rect InkBox(const Surface& s, Color background) {
  // The box starts inside out, so the first differing pixel sets all four edges. If there is none,
  // the inverted box remains, such as 320,70,0,0, and the return line turns it into a plain
  // Rect{}.
  Rect box{s.width, s.height, 0, 0};
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      // Right and bottom are exclusive: a single pixel at 5,3 gives 5,3,6,4. This makes the box
      // comparable with the cells built by RectXYWH.
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box.Empty() ? Rect{} : box;
}

// How much ink there is: the summed distance of every pixel from the background.
long Ink(const Surface& s, Color background) {
  long sum = 0;
  for (Color c : s.pixels) {
    // Blended edge pixels count in proportion to their coverage; a black pixel on white adds 3 *
    // 255 = 765.
    sum += std::abs(RedOf(c) - RedOf(background)) + std::abs(GreenOf(c) - GreenOf(background)) +
           std::abs(BlueOf(c) - BlueOf(background));
  }
  return sum;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(TextMetrics, PointSizesConvertAt96Dpi) {
  // The em is points * 96 / 72, rounded to the nearest pixel: 8 gives 10.67, so 11, and 10 gives
  // 13.33, so 13. A negative size counts by its magnitude, and zero still gives an em of one
  // pixel.
  const struct {
    int points;
    int em;
  } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {72, 96}, {-8, 11}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(PixelEm(c.points), c.em) << c.points;
}

// The store lays text out with the cell heights Windows gives these faces at 8 points.
TEST(TextMetrics, StoreFacesHaveTheirWindowsCellHeight) {
  for (const char* face : {"Tahoma", "MS Sans Serif"}) {
    Surface s = Blank(10, 10, clWhite);
    Canvas canvas(&s);
    canvas.font = Font{face, 8, clBlack, 0};
    // At 8 points the em is 11 pixels but the cell is 13 high, so PixelEm cannot stand in for
    // TextHeight when laying out lines.
    EXPECT_EQ(TextHeight(canvas.font), 13) << face;
  }
}

struct FontCase {
  const char* name;
  int size;
  unsigned style;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in FontCase's namespace. Without it, a failure would show the struct as raw bytes.
std::ostream& operator<<(std::ostream& os, const FontCase& c) {
  return os << c.name << ' ' << c.size << (c.style & fsBold ? " bold" : "");
}

class TextRender : public ::testing::TestWithParam<FontCase> {
 protected:
  Font MakeFont(Color color) const {
    return Font{GetParam().name, GetParam().size, color, GetParam().style};
  }
};

// The tests tell ink, paper and brush apart by exact colour comparison, so these three must stay
// different from each other. If brush and paper were equal, InkBox could not see the filled cell.
constexpr Color kInk = Rgb(200, 30, 40);
constexpr Color kPaper = Rgb(250, 250, 240);
constexpr Color kBrush = Rgb(20, 180, 60);
const std::string kSample = "Hello World";

TEST_P(TextRender, InkLiesInTheCellAndSpansItsWidth) {
  Surface s = Blank(320, 70, kPaper);
  Canvas canvas(&s);
  canvas.font = MakeFont(kInk);
  canvas.brush_style = BrushStyle::Clear;
  // The surface must be larger than the measured cell at this position. Ink that ran past the
  // surface's edge would be lost and the containment check could not notice it.
  const int w = TextWidth(canvas.font, kSample);
  const int h = TextHeight(canvas.font);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  DrawText(canvas, 10, 7, kSample);

  const Rect cell = RectXYWH(10, 7, w, h);
  const Rect ink = InkBox(s, kPaper);
  ASSERT_FALSE(ink.Empty());
  EXPECT_TRUE(Contains(cell, ink))
      << "ink " << ink.left << ',' << ink.top << ',' << ink.right << ',' << ink.bottom;
  // The width is the pen's travel: "H" starts at the cell's left, "d" ends near its right.
  EXPECT_LE(ink.left, cell.left + 2);
  EXPECT_GE(ink.right, cell.right - 3);
  // Fully covered pixels carry exactly the font colour.
  EXPECT_NE(std::find(s.pixels.begin(), s.pixels.end(), kInk), s.pixels.end());
}

TEST_P(TextRender, SolidBrushFillsExactlyTheCell) {
  Surface s = Blank(320, 70, kPaper);
  Canvas canvas(&s);
  canvas.font = MakeFont(kInk);
  canvas.brush_style = BrushStyle::Solid;
  canvas.brush_color = kBrush;
  const Rect cell = RectXYWH(12, 9, TextWidth(canvas.font, kSample), TextHeight(canvas.font));
  DrawText(canvas, 12, 9, kSample);
  // Brush pixels differ from the paper, so InkBox measures the whole filled area here and not just
  // the letters. A fill one pixel too wide or too short changes the box.
  EXPECT_EQ(InkBox(s, kPaper), cell);
  int brush_pixels = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      // The bounding box alone would miss holes inside the cell, so each pixel is checked for
      // leftover paper.
      ASSERT_NE(s.At(x, y), kPaper) << x << ',' << y;
      brush_pixels += s.At(x, y) == kBrush;
    }
  }
  // Strokes and their blended edges cover the smaller part of the cell; more than half of it must
  // still be the pure brush colour.
  EXPECT_GT(brush_pixels, cell.Width() * cell.Height() / 2);
}

TEST_P(TextRender, ClearBrushLeavesTheBackground) {
  Surface s = Blank(320, 70, kPaper);
  Canvas canvas(&s);
  canvas.font = MakeFont(kInk);
  canvas.brush_style = BrushStyle::Clear;
  // The colour is set although the style is Clear, to show that the style alone decides whether
  // the cell is filled.
  canvas.brush_color = kBrush;
  const Rect cell = RectXYWH(12, 9, TextWidth(canvas.font, kSample), TextHeight(canvas.font));
  DrawText(canvas, 12, 9, kSample);
  int paper = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      EXPECT_NE(s.At(x, y), kBrush);
      paper += s.At(x, y) == kPaper;
    }
  }
  EXPECT_GT(paper, cell.Width() * cell.Height() / 2);
}

// Draws the same text once with room around it and once across the top left corner of a small
// surface, then compares the overlap. The solid brush puts the clipping of the cell fill under
// test together with that of the glyphs.
TEST_P(TextRender, ClippingKeepsTheVisiblePartIntact) {
  Surface whole = Blank(200, 60, kPaper);
  Canvas a(&whole);
  a.font = MakeFont(kInk);
  a.brush_style = BrushStyle::Solid;
  a.brush_color = kBrush;
  DrawText(a, 20, 10, kSample);

  // The same text drawn 27 px left and 14 px up of a small surface's origin.
  Surface part = Blank(40, 12, kPaper);
  Canvas b(&part);
  b.font = a.font;
  b.brush_style = BrushStyle::Solid;
  b.brush_color = kBrush;
  DrawText(b, -7, -4, kSample);
  // The origins differ by 20 - (-7) = 27 and 10 - (-4) = 14, so pixel 0,0 here is 27,14 there. The
  // last one, 39,11, maps to 66,25, which is still inside the 200 x 60 surface.
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x)
      ASSERT_EQ(part.At(x, y), whole.At(x + 27, y + 14)) << x << ',' << y;
  }

  // Entirely outside: nothing changes.
  Surface untouched = Blank(30, 30, kPaper);
  Canvas c(&untouched);
  c.font = a.font;
  // The four positions lie far to the right, to the left, below and above, so each edge is passed
  // completely once.
  for (auto [x, y] : {std::pair{5000, 5}, {-5000, 5}, {5, 5000}, {5, -5000}})
    DrawText(c, x, y, kSample);
  EXPECT_TRUE(InkBox(untouched, kPaper).Empty());
}

// A case added here must keep the sample's cell inside the 320 x 70 surfaces when drawn from 12,9,
// because the brush tests read every pixel of that cell.
INSTANTIATE_TEST_SUITE_P(StoreFaces, TextRender,
                         ::testing::Values(FontCase{"Tahoma", 8, 0}, FontCase{"Tahoma", 8, fsBold},
                                           FontCase{"MS Sans Serif", 8, 0},
                                           FontCase{"MS Sans Serif", 8, fsBold},
                                           FontCase{"Commerce Condensed SSi", 12, 0},
                                           FontCase{"DejaVu Sans", 14, 0}));

TEST(TextBold, BoldIsWiderAndDarker) {
  for (const char* face : {"Tahoma", "MS Sans Serif", "Liberation Sans Narrow"}) {
    Surface regular = Blank(300, 40, clWhite);
    Surface bold = Blank(300, 40, clWhite);
    Canvas r(&regular), b(&bold);
    r.font = Font{face, 8, clBlack, 0};
    b.font = Font{face, 8, clBlack, fsBold};
    // With a clear brush only the glyphs change pixels, so Ink compares stroke weight and not the
    // size of the filled cell.
    r.brush_style = b.brush_style = BrushStyle::Clear;
    DrawText(r, 2, 2, "Exit Zorbalin");
    DrawText(b, 2, 2, "Exit Zorbalin");
    EXPECT_GT(TextWidth(b.font, "Exit Zorbalin"), TextWidth(r.font, "Exit Zorbalin")) << face;
    // Bold must carry over a tenth more ink. Multiplying before dividing keeps the integer
    // arithmetic close: 1005 gives 11055 / 10 = 1105, while dividing first would give 1100.
    EXPECT_GT(Ink(bold, clWhite), Ink(regular, clWhite) * 11 / 10) << face;
  }
}

// A face without a bold member is emboldened as GDI does: each glyph struck one pixel wider,
// each advance one pixel longer.
TEST(TextBold, SyntheticBoldAddsOnePixelPerCharacter) {
  // Nothing is drawn on this surface; the canvas only holds the font being measured.
  Surface s = Blank(10, 10, clWhite);
  Canvas c(&s);
  c.font = Font{"MS Sans Serif", 8, clBlack, 0};
  const std::string text = "Choose";
  const int regular = TextWidth(c.font, text);
  c.font.style = fsBold;
  // "Choose" has six characters, so the bold width must be exactly six pixels more than the
  // regular one.
  EXPECT_EQ(TextWidth(c.font, text), regular + static_cast<int>(text.size()));
}

TEST(TextEncoding, AccentedLettersDrawTheirOwnGlyphs) {
  // Each accented string is a single Windows-1252 byte, not UTF-8: E9 is é, D1 is Ñ, C5 is Å and
  // FC is ü.
  const struct {
    std::string plain, accented;
  } cases[] = {{"e", "\xE9"}, {"N", "\xD1"}, {"A", "\xC5"}, {"u", "\xFC"}};
  for (const char* face : {"Tahoma", "MS Sans Serif"}) {
    for (const auto& c : cases) {
      Surface plain = Blank(40, 40, clWhite);
      Surface accented = Blank(40, 40, clWhite);
      Canvas p(&plain), a(&accented);
      p.font = a.font = Font{face, 14, clBlack, 0};
      DrawText(p, 5, 5, c.plain);
      DrawText(a, 5, 5, c.accented);
      const Rect pb = InkBox(plain, clWhite), ab = InkBox(accented, clWhite);
      ASSERT_FALSE(ab.Empty()) << face << ' ' << c.plain;
      // The mark sits above (cedillas aside) the letter it is built on.
      EXPECT_LT(ab.top, pb.top) << face << ' ' << c.plain;
      // Both letters are drawn from the same origin and share a baseline, so the mark may move the
      // top edge but not the bottom one.
      EXPECT_EQ(ab.bottom, pb.bottom) << face << ' ' << c.plain;
    }
  }
}

// The Windows-1252 letters in 0x80-0x9F are not Latin-1 controls.
TEST(TextEncoding, CodePageSpecificsAreNotDefaultGlyphs) {
  // Size, font and origin are fixed here, so two results can be compared as whole pixel vectors
  // and differ only through the glyph.
  auto render = [](const std::string& text) {
    Surface s = Blank(40, 30, clWhite);
    Canvas c(&s);
    c.font = Font{"Tahoma", 12, clBlack, 0};
    DrawText(c, 3, 3, text);
    return s;
  };
  const Surface missing = render("\x81");  // unassigned in the code page
  for (const char* text : {"\x80", "\x8A", "\x9F"}) {
    // Masking gives the byte's value in the failure message even where char is signed: 0x80 prints
    // as 128, not -128.
    EXPECT_NE(render(text).pixels, missing.pixels) << static_cast<int>(text[0] & 0xFF);
  }
  // Differing from the unassigned byte is not enough, since a plain S without its caron would pass
  // that check too.
  EXPECT_NE(render("\x8A").pixels, render("S").pixels);  // Š
}

TEST(TextMetrics, WidthIsTheSumOfAdvances) {
  Surface s = Blank(10, 10, clWhite);
  Canvas c(&s);
  for (const char* face : {"Tahoma", "MS Sans Serif", "Liberation Sans Narrow"}) {
    c.font = Font{face, 12, clBlack, 0};
    // No kerning: "AV" is as wide as "A" and "V" apart.
    EXPECT_EQ(TextWidth(c.font, "AV"), TextWidth(c.font, "A") + TextWidth(c.font, "V")) << face;
    EXPECT_EQ(TextWidth(c.font, "To"), TextWidth(c.font, "T") + TextWidth(c.font, "o")) << face;
    EXPECT_EQ(TextWidth(c.font, ""), 0);
  }
}

}  // namespace
}  // namespace platform
