// The hint line on the panel and the title strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "platform/text/text_drawing.h"
#include "support/harness.h"

namespace brindock {
namespace {

using platform::Rgb;

// Right and bottom are exclusive: the last pixel of the hint line is 407,473, and column 408 and
// row 474 must stay untouched.
constexpr platform::Rect kHint{33, 461, 408, 474};
constexpr platform::Rect kStrip{2, 414, 195, 431};

class RotulosTest : public fixture::HarnessTest {
 protected:
  // Returned by value, so a snapshot taken before a call keeps the old pixels while the screen is
  // painted on.
  platform::Surface Snapshot() { return Screen().BackingSurface(); }
  void Fill(const platform::Rect& r, platform::Color c) {
    Screen().GetCanvas().brush_color = c;
    Screen().GetCanvas().FillRect(r);
  }
  // What the screen should hold: `before` with text drawn on it as the canvas draws it.
  static platform::Surface WithText(const platform::Surface& before, const platform::Font& font,
                                    int x, int y, const std::string& text, bool shadow) {
    // The reference starts as a copy of the real screen, so comparing whole surfaces also catches
    // stray drawing far away from the text.
    platform::Bitmap ref(before.width, before.height);
    ref.GetSurface().pixels = before.pixels;
    platform::Canvas& c = ref.GetCanvas();
    c.brush_style = platform::BrushStyle::Clear;
    c.font = font;
    // The shadow goes one pixel right and down, and is drawn first so that the text covers it
    // where they overlap.
    if (shadow) {
      c.font.color = platform::clBlack;
      DrawText(c, x + 1, y + 1, text);
      c.font.color = font.color;
    }
    DrawText(c, x, y, text);
    return ref.GetSurface();
  }
  // Both surfaces must have the same size, since the index runs over the pixels of the first.
  static int Changed(const platform::Surface& a, const platform::Surface& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
  }
};

TEST_F(RotulosTest, HintIsDrawnWithItsMarkInBold) {
  TPantalla& p = Prepare();
  const platform::Surface before = Snapshot();
  p.MuestraAyuda("Exit Zorbalin");
  EXPECT_TRUE(p.AyudaVisible);
  const platform::Font bold{"Tahoma", 8, platform::clBlack, platform::fsBold};
  // MuestraAyuda puts the mark and a space before the text, and the whole line is bold, not the
  // mark alone.
  const platform::Surface expected = WithText(before, bold, 40, 461, "* Exit Zorbalin", false);
  // Guards the comparison below: if the reference text drew nothing, a method that draws nothing
  // would pass too.
  EXPECT_GT(Changed(before, expected), 0);
  EXPECT_TRUE(Snapshot().pixels == expected.pixels);
}

TEST_F(RotulosTest, NullErasesOnlyAShownHint) {
  TPantalla& p = Prepare();
  const platform::Surface clean = Snapshot();
  p.MuestraAyuda("Door");
  p.MuestraAyuda("NULL");
  EXPECT_FALSE(p.AyudaVisible);
  EXPECT_TRUE(Snapshot().pixels == clean.pixels);

  // White differs from the panel picture, so an erase that ran although AyudaVisible is false
  // would show at once.
  Fill(kHint, platform::clWhite);
  p.MuestraAyuda("NULL");  // nothing shown: nothing erased
  EXPECT_EQ(Pixel(40, 465), platform::clWhite);
}

TEST_F(RotulosTest, NothingChangesWhileThePanelIsOut) {
  TPantalla& p = Prepare();
  // Both values of the flag are tried, because with the panel out neither a text nor NULL may
  // change the flag or the pixels.
  for (bool shown : {false, true}) {
    p.AyudaVisible = shown;
    p.PanelVisible = false;
    const platform::Surface before = Snapshot();
    p.MuestraAyuda("Go to web pages");
    p.MuestraAyuda("NULL");
    EXPECT_EQ(p.AyudaVisible, shown);
    EXPECT_TRUE(Snapshot().pixels == before.pixels);
  }
}

TEST_F(RotulosTest, HintLineIsErasedFromThePanelPicture) {
  // Every row of the panel picture has its own colour.
  store.WriteBmp("misc/panel0.grf", fixture::kPanelWidth, fixture::kPanelHeight,
                 [](int x, int y) { return Rgb(10, static_cast<std::uint8_t>(y), x / 2); });
  TPantalla& p = Prepare();
  Fill(platform::Rect{0, 440, 640, 480}, platform::clWhite);
  p.BorraAyuda();
  // The panel sits at the bottom of the 480 rows and is 112 high, so its row 0 is screen row 368
  // and 461 - 368 = 93. Blue is half the column: 33 / 2 = 16.
  EXPECT_EQ(Pixel(33, 461), Rgb(10, 93, 16));  // panel row H - 19
  EXPECT_EQ(Pixel(407, 473), Rgb(10, 105, 203));
  EXPECT_EQ(Pixel(32, 461), platform::clWhite);
  EXPECT_EQ(Pixel(408, 461), platform::clWhite);
  EXPECT_EQ(Pixel(33, 460), platform::clWhite);
  EXPECT_EQ(Pixel(33, 474), platform::clWhite);
}

TEST_F(RotulosTest, StripFontTitleIsCentredInItsBand) {
  std::vector<int> widths(98, 8);
  widths[10] = 19;  // A: advance 17, ten of them 170 wide
  store.WriteStripFont("misc/carlisle.ftf", widths, 20);
  TPantalla& p = Prepare();
  const platform::Surface before = Snapshot();
  p.MuestraRotulo("AAAAAAAAAA");
  EXPECT_TRUE(p.RotuloVisible);
  const platform::Color a = fixture::StripCellColor(11);
  // The division truncates toward zero: -5 / 2 gives -2, hence 18. Rounding down would give -3 and
  // start the title at 17.
  EXPECT_EQ(Pixel(18, 420), a);  // (165 - 170) div 2 + 20 = 18
  EXPECT_EQ(Pixel(17, 420), before.At(17, 420));
  EXPECT_EQ(Pixel(18, 413), fixture::kStripTopRow);  // glyph rows 413 to 411 + H
  EXPECT_EQ(Pixel(18, 431), a);
  EXPECT_EQ(Pixel(18, 432), before.At(18, 432));

  // Erasing restores rows 414 to 430 from the room's unlit picture, not the rows outside.
  p.BorraRotulo();
  // BorraRotulo only repaints the band; the flag stays set until a title of NULL clears it.
  EXPECT_TRUE(p.RotuloVisible);
  EXPECT_EQ(Pixel(18, 414), fixture::kRoomBase);
  EXPECT_EQ(Pixel(194, 430), fixture::kRoomBase);
  EXPECT_EQ(Pixel(18, 413), fixture::kStripTopRow);
  EXPECT_EQ(Pixel(18, 431), a);

  p.MuestraRotulo("NULL");
  EXPECT_FALSE(p.RotuloVisible);
  // With RotuloVisible false, neither method may erase, so the white must survive both calls.
  Fill(kStrip, platform::clWhite);
  p.MuestraRotulo("NULL");
  p.MuestraNombre("NULL");
  EXPECT_EQ(Pixel(100, 420), platform::clWhite);
}

TEST_F(RotulosTest, NameIsWhiteWithAShadow) {
  TPantalla& p = Prepare();
  p.MuestraRotulo("AB");
  // Leaves RotuloVisible set over an already restored band, so an erase before the name is drawn
  // changes nothing in the snapshot below.
  p.BorraRotulo();
  const platform::Surface before = Snapshot();
  p.MuestraNombre("Boat One");
  EXPECT_TRUE(p.RotuloVisible);
  platform::Font font{"Commerce Condensed SSi", 12, platform::clWhite, 0};
  platform::Bitmap measure(1, 1);
  measure.GetCanvas().font = font;
  // The same centring as for the strip font: the space left of 165 is halved and 20 is added.
  const int x = (165 - TextWidth(measure.GetCanvas().font, "Boat One")) / 2 + 20;
  const platform::Surface expected = WithText(before, font, x, 411, "Boat One", true);
  EXPECT_GT(Changed(before, expected), 0);
  EXPECT_TRUE(Snapshot().pixels == expected.pixels);
  // The canvas keeps the name's font afterwards, in white and not in the black of the shadow.
  EXPECT_EQ(p.GetCanvas().font.name, "Commerce Condensed SSi");
  EXPECT_EQ(p.GetCanvas().font.color, platform::clWhite);
}

// The product names' face is missing on Linux: the store has its condensed stand-in drawn.
TEST(NombreProducto, TheMissingFaceDrawsAsItsCondensedStandIn) {
  // Draws the same words in the given face and returns the pixels row by row, so two results are
  // equal only if the whole picture matches.
  const auto dibuja = [](const std::string& cara) {
    platform::Bitmap b(200, 30);
    platform::Canvas& c = b.GetCanvas();
    c.brush_color = platform::clBlack;
    c.FillRect(platform::Rect{0, 0, 200, 30});
    c.font = platform::Font{cara, 12, platform::clWhite, 0};
    c.brush_style = platform::BrushStyle::Clear;
    DrawText(c, 2, 2, "Wakeboard Orbit");
    std::vector<platform::Color> pixeles;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x) pixeles.push_back(b.Pixel(x, y));
    return pixeles;
  };
  EXPECT_EQ(dibuja("Commerce Condensed SSi"), dibuja("Liberation Sans Narrow"));
  // Shows that the comparison can tell faces apart; if every face drew alike, the equality above
  // would prove nothing.
  EXPECT_NE(dibuja("Commerce Condensed SSi"), dibuja("DejaVu Sans"));
}

TEST_F(RotulosTest, MissingStripFontLeavesTheStripAlone) {
  TPantalla& p = Prepare();
  // Removed after the set-up, so the failure comes from MuestraRotulo itself, which must throw
  // before it sets the flag or paints.
  store.Remove("misc/carlisle.ftf");
  const platform::Surface before = Snapshot();
  EXPECT_THROW(p.MuestraRotulo("Next page"), platform::EFOpenError);
  EXPECT_FALSE(p.RotuloVisible);
  EXPECT_TRUE(Snapshot().pixels == before.pixels);
}

}  // namespace
}  // namespace brindock
