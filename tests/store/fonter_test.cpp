// Strip fonts: cell lookup, measuring and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "rotulos/fonter.h"
#include "support/fixture_store.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::FixtureStore;
using platform::Bitmap;
using platform::clBlack;

// An index here runs one behind its cell number, since the table starts at 0 and the cells at 1:
// 'A' is Alfabeto[10], its width is w[10] and its cell is 11, written kA + 1 in the checks.
constexpr int kA = 10;  // index in a width table of the cell of 'A' (cell 11)
constexpr int kB = 11;
constexpr int kC = 12;

// googletest builds a new fixture object for each test, so a test starts with its own store_ and
// must write its strip before it loads a font.
class FonterTest : public ::testing::Test {
 protected:
  // Loads a strip with the given cell widths and height.
  TFuente Carga(const std::vector<int>& widths, int height) {
    store_.WriteStripFont("misc/f.ftf", widths, height);
    TFuente f;
    CargaFuente(f, store_.Path("misc/f.ftf"));
    return f;
  }
  // One width for each of the 98 characters of Alfabeto. The parentheses matter: with braces the
  // vector would hold the two numbers 98 and w.
  static std::vector<int> Widths(int w = 8) { return std::vector<int>(98, w); }

  FixtureStore store_;
};

TEST_F(FonterTest, ExampleTextWidthsAndPlacement) {
  std::vector<int> w = Widths();
  w[kA] = 12;
  w[kB] = 10;
  TFuente f = Carga(w, 20);
  // The pen moves by the cell's width less 2: 12 - 2 = 10 for A and 10 - 2 = 8 for B, 18 together.
  // A space adds half the font's height, 20 / 2 = 10, which gives 28 for the second text.
  EXPECT_EQ(AnchoTexto(f, "AB"), 18);
  EXPECT_EQ(AnchoTexto(f, "A B"), 28);

  Bitmap target(300, 100, clBlack);
  DibujaTexto(f, target.GetCanvas(), 100, 50, "AB");
  const auto colorA = fixture::StripCellColor(kA + 1);
  const auto colorB = fixture::StripCellColor(kB + 1);
  // A is 12 columns wide from x = 100, but B starts where the pen stands, at 110, and covers A's
  // last two columns. B keeps its full 10 columns, so the drawing ends at 119 although the
  // measured width is only 18.
  for (int x = 95; x < 125; ++x) {
    SCOPED_TRACE(x);
    const auto expected = x < 100 || x >= 120 ? clBlack : x < 110 ? colorA : colorB;
    EXPECT_EQ(target.Pixel(x, 55), expected);
    // The top row between markers is drawn, the bottom row never.
    EXPECT_EQ(target.Pixel(x, 50), x < 100 || x >= 120 ? clBlack : fixture::kStripTopRow);
    EXPECT_EQ(target.Pixel(x, 69), clBlack);
  }
  LiberaFuente(f);
  EXPECT_FALSE(f.Cargada);
  EXPECT_TRUE(f.Imagen.Empty());
}

TEST_F(FonterTest, EveryAlphabetCharacterUsesItsOwnCell) {
  TFuente f = Carga(Widths(4), 6);
  ASSERT_EQ(f.Marcadores, 98);
  // The loop starts at 2 because cell 1 belongs to '0', which draws nothing even when the strip
  // has a cell for it.
  for (int p = 2; p <= 98; ++p) {
    const char letra = Alfabeto[p - 1];
    SCOPED_TRACE(p);
    Bitmap target(10, 10, clBlack);
    EXPECT_EQ(DibujaLetra(f, target.GetCanvas(), 1, 1, letra), 4);
    // Drawn at (1, 1), the cell covers columns 1 to 4 and rows 1 to 5. Row 1 has the strip's top
    // row colour, so the cell's own colour is looked for from row 2 on, at two opposite corners.
    EXPECT_EQ(target.Pixel(1, 2), fixture::StripCellColor(p));
    EXPECT_EQ(target.Pixel(4, 5), fixture::StripCellColor(p));
    EXPECT_EQ(target.Pixel(5, 2), clBlack);  // 4 columns only
    EXPECT_EQ(target.Pixel(1, 6), clBlack);  // 5 rows only (bottom row kept back)
  }
  // One byte per character, with the accented letters as escapes. The literal is split after \xC7
  // because a hex escape takes in all the hex digits that follow, and the "abcdef" of the next
  // part would be read as more of them.
  const std::string esperado =
      "0123456789ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ\xC1\xC9\xCD\xD3\xDA\xDC\xC7"
      "abcdefghijklmn\xF1opqrstuvwxyz\xE1\xE9\xED\xF3\xFA\xFC\xE7.,-'=()/%\"\xA1!\xBF?*+:;<>";
  EXPECT_EQ(std::string(Alfabeto, 98), esperado);
}

struct AnchoCase {
  const char* name;
  std::string text;
  int height;
  int expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one FonterTest already has.
class AnchoTextoTable : public FonterTest, public ::testing::WithParamInterface<AnchoCase> {};

TEST_P(AnchoTextoTable, WidthIsThePenMovement) {
  std::vector<int> w = Widths();
  w[kA] = 12;
  w[kC] = 0;  // touching markers
  TFuente f = Carga(w, GetParam().height);
  EXPECT_EQ(AnchoTexto(f, GetParam().text), GetParam().expected);
  // The pen movement of DibujaTexto: a marker glyph drawn after the text starts at x + width.
  Bitmap target(400, 40, clBlack);
  DibujaTexto(f, target.GetCanvas(), 150, 5, GetParam().text + "B");
  // The measured width must be exactly where the next glyph begins: B's colour at x, and not yet
  // at x - 1. With "CA", C moves the pen 2 back and A 10 on, so B starts at 158.
  const int x = 150 + GetParam().expected;
  EXPECT_EQ(target.Pixel(x, 6), fixture::StripCellColor(kB + 1));
  EXPECT_NE(target.Pixel(x - 1, 6), fixture::StripCellColor(kB + 1));
}

// The names become part of the test names, so they must be unique and keep to letters, digits and
// underscores. The sums follow the pen: "aA" is (8 - 2) + (12 - 2) = 16, and the odd height 17
// halves to 8.
INSTANTIATE_TEST_SUITE_P(Cases, AnchoTextoTable,
                         ::testing::Values(AnchoCase{"empty", "", 20, 0},
                                           AnchoCase{"zero", "0", 20, 18},
                                           AnchoCase{"space", " ", 20, 10},
                                           AnchoCase{"odd_space", " ", 17, 8},
                                           AnchoCase{"trailing_space", "A ", 20, 20},
                                           AnchoCase{"two_spaces", "A  A", 20, 40},
                                           AnchoCase{"touching_markers", "CA", 20, 8},
                                           AnchoCase{"case_matters", "aA", 20, 16},
                                           AnchoCase{"outside_alphabet", "A\xE0#A", 20, 20}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(FonterTest, SingleLetterWidths) {
  std::vector<int> w = Widths();
  w[kC] = 0;
  TFuente f = Carga(w, 20);
  // A single letter gives its whole cell width, without the 2 that a text takes off: 'A' is 8 here
  // but adds 6 to a text. '0' gives 20 and not the 8 of its cell.
  EXPECT_EQ(AnchoLetra(f, '0'), 20);
  EXPECT_EQ(AnchoLetra(f, 'C'), 0);
  EXPECT_EQ(AnchoLetra(f, 'A'), 8);
  EXPECT_EQ(AnchoLetra(f, '\xE0'), 0);
}

TEST_F(FonterTest, DrawsNothingForZeroTouchingMarkersAndUnknownBytes) {
  std::vector<int> w = Widths();
  w[kC] = 0;
  TFuente f = Carga(w, 20);
  for (char letra : {'0', 'C', '\xE0', ' '}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(letra)));
    Bitmap target(60, 40, clBlack);
    const int drawn = DibujaLetra(f, target.GetCanvas(), 10, 10, letra);
    // The returned width is that of AnchoLetra even when no pixel changes, so '0' still returns
    // 20.
    EXPECT_EQ(drawn, AnchoLetra(f, letra));
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(target.Pixel(x, y), clBlack);
  }
}

TEST_F(FonterTest, TooFewMarkersLeaveTheLastCharactersWithoutCell) {
  std::vector<int> w(12, 8);  // cells for 0-9, A and B only
  TFuente f = Carga(w, 20);
  EXPECT_EQ(f.Marcadores, 12);
  EXPECT_EQ(AnchoLetra(f, 'C'), 0);
  EXPECT_EQ(AnchoLetra(f, '>'), 0);
  // A character without a cell is skipped and leaves the pen alone, unlike one between touching
  // markers, which takes it 2 back. Both texts measure 6 + 6 = 12.
  EXPECT_EQ(AnchoTexto(f, "ACB>"), AnchoTexto(f, "AB"));
  Bitmap a(200, 40, clBlack), b(200, 40, clBlack);
  DibujaTexto(f, a.GetCanvas(), 10, 10, "ACB>");
  DibujaTexto(f, b.GetCanvas(), 10, 10, "AB");
  EXPECT_EQ(a.GetSurface().pixels, b.GetSurface().pixels);
}

TEST_F(FonterTest, TooManyMarkersKeepTheFirstHundred) {
  std::vector<int> w(130, 3);
  TFuente f = Carga(w, 10);
  EXPECT_EQ(f.Marcadores, 130);
  // Marcadores counts the markers found, beyond the boundaries kept. A cell of 3 columns and its
  // marker take 4, so '>' in cell 98 lies between the boundaries at 388 and 392 and is still 3
  // wide.
  EXPECT_EQ(f.Limites[100], 400);  // boundary k lies at 4 k
  EXPECT_EQ(AnchoLetra(f, '>'), 3);
  Bitmap target(20, 20, clBlack);
  DibujaLetra(f, target.GetCanvas(), 0, 0, '>');
  EXPECT_EQ(target.Pixel(1, 1), fixture::StripCellColor(98));
}

TEST_F(FonterTest, MissingFileRaisesTheLoaderError) {
  TFuente f;
  // The error leaves the font as it was before the call, and measuring with a font that was never
  // loaded gives 0 instead of failing.
  EXPECT_THROW(CargaFuente(f, store_.Path("misc/none.ftf")), platform::EFOpenError);
  EXPECT_TRUE(f.Imagen.Empty());
  EXPECT_EQ(AnchoTexto(f, "AB"), 0);
}

TEST_F(FonterTest, RelativePathsResolveAgainstTheCurrentFolder) {
  store_.WriteStripFont("misc/carlisle.ftf", Widths(), 20);
  fixture::Harness program{fixture::Harness::Files::kNone};
  // The current folder belongs to the running program, so the harness must exist and the folder be
  // set before the font is loaded. The path is written with a backslash, as the store's data
  // writes them.
  program.App().SetCurrentFolder(store_.Root());
  TFuente f;
  CargaFuente(f, "misc\\carlisle.ftf");
  EXPECT_EQ(f.Imagen.Height(), 20);
  EXPECT_EQ(AnchoTexto(f, "AB"), 12);
}

}  // namespace
}  // namespace brindock
