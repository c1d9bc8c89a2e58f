// Canvas drawing: transparency, stretched and clipped rectangle copies, fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rect;

// Pictures written as rows of letters: each letter is one colour ('.' is the background).
Color Of(char c) {
  // The letter's code goes into the red channel, where Rows finds it again. The background's red
  // of 1 matches no letter used here.
  return c == '.' ? platform::Rgb(1, 1, 1) : platform::Rgb(static_cast<std::uint8_t>(c), 50, 60);
}

// The first row sets the width, so there must be at least one row, and all rows should be equally
// long.
Bitmap Picture(const std::vector<std::string>& rows) {
  Bitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) b.SetPixel(int(x), int(y), Of(rows[y][x]));
  }
  return b;
}

// Undoes Picture, so that whole bitmaps compare as text and a failure prints readable rows.
std::vector<std::string> Rows(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const Color c = b.Pixel(x, y);
      row += c == Of('.') ? '.' : static_cast<char>(platform::RedOf(c));
    }
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::string> kSource = {"abcd", "efgh", "ijkl", "mnop"};

TEST(CanvasCopyRect, StretchesAndClipsLikeTheWindowsCopy) {
  const struct {
    std::string name;
    // Right and bottom edges are exclusive: {1, 1, 3, 3} covers two by two pixels.
    Rect dst;
    Rect src;
    // A destination column takes the source column at offset * source width / destination width,
    // rounded down: three onto four gives 0, 0, 1, 2, hence "aabc". The scale comes from the
    // unclipped rectangles: in {-2, 0, 6, 2} visible column 0 has offset 2, and 2 * 4 / 8 = 1, so
    // the row starts with 'b'. Where the source lies beyond its picture, the target keeps its
    // pixels.
    std::vector<std::string> expected;
  } cases[] = {
      {"same size", {1, 1, 3, 3}, {0, 0, 2, 2}, {"....", ".ab.", ".ef.", "...."}},
      {"doubled", {0, 0, 4, 4}, {1, 1, 3, 3}, {"ffgg", "ffgg", "jjkk", "jjkk"}},
      {"halved", {0, 0, 2, 2}, {0, 0, 4, 4}, {"ac..", "ik..", "....", "...."}},
      {"three to four", {0, 0, 4, 1}, {0, 0, 3, 1}, {"aabc", "....", "....", "...."}},
      {"one pixel to all", {0, 0, 4, 4}, {3, 3, 4, 4}, {"pppp", "pppp", "pppp", "pppp"}},
      {"clipped left and top", {-1, -1, 2, 2}, {0, 0, 3, 3}, {"fg..", "jk..", "....", "...."}},
      {"clipped right and bottom", {2, 2, 6, 6}, {0, 0, 4, 4}, {"....", "....", "..ab", "..ef"}},
      {"stretched and clipped", {-2, 0, 6, 2}, {0, 0, 4, 1}, {"bbcc", "bbcc", "....", "...."}},
      {"source beyond its picture", {0, 0, 3, 1}, {2, 0, 5, 1}, {"cd..", "....", "....", "...."}},
      {"wholly outside", {4, 0, 8, 4}, {0, 0, 4, 4}, {"....", "....", "....", "...."}},
      {"empty destination", {2, 2, 2, 4}, {0, 0, 2, 2}, {"....", "....", "....", "...."}},
      {"empty source", {0, 0, 2, 2}, {1, 1, 1, 3}, {"....", "....", "....", "...."}},
  };
  const Bitmap source = Picture(kSource);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap target = Picture({"....", "....", "....", "...."});
    target.GetCanvas().CopyRect(c.dst, source.GetCanvas(), c.src);
    EXPECT_EQ(Rows(target), c.expected);
  }
}

TEST(CanvasCopyRect, OverlappingCopyOnOneCanvasReadsTheOriginalPixels) {
  Bitmap b = Picture({"abcd", "efgh"});
  // Copied in place from the left, column 2 would read the 'a' just written to column 1, and the
  // row would end as "aaaa".
  b.GetCanvas().CopyRect({1, 0, 4, 2}, b.GetCanvas(), {0, 0, 3, 2});
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"aabc", "eefg"}));
  b = Picture({"abcd", "efgh"});
  b.GetCanvas().CopyRect({0, 0, 4, 1}, b.GetCanvas(), {0, 0, 2, 1});
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"aabb", "efgh"}));
  // Rows moving down and up, and a mirrored copy of the same size.
  b = Picture(kSource);
  // In place, this move needs the bottom row first; from the top, "abcd" would repeat all the way
  // down.
  b.GetCanvas().CopyRect({0, 1, 4, 4}, b.GetCanvas(), {0, 0, 4, 3});
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"abcd", "abcd", "efgh", "ijkl"}));
  b = Picture(kSource);
  // Moving up needs the opposite order: from the bottom, row 1 would read row 2 after it had
  // become "imno".
  b.GetCanvas().CopyRect({1, 0, 4, 3}, b.GetCanvas(), {0, 1, 3, 4});
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"aefg", "eijk", "imno", "mnop"}));
  b = Picture(kSource);
  // Left 4 and right 0 mirror the copy. In place from the left, the second half would read
  // replaced columns and give "dccd".
  b.GetCanvas().CopyRect({4, 0, 0, 1}, b.GetCanvas(), {0, 0, 4, 1});
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"dcba", "efgh", "ijkl", "mnop"}));
}

TEST(CanvasDraw, SkipsTheTransparentColourOnlyWhenTransparencyIsOn) {
  const struct {
    std::string name;
    bool transparent;
    char key;
    int x;
    int y;
    std::vector<std::string> expected;
  } cases[] = {
      {"opaque", false, 'z', 1, 1, {"....", ".az.", ".zb.", "...."}},
      {"transparent", true, 'z', 1, 1, {"....", ".a..", "..b.", "...."}},
      {"other key colour", true, 'a', 1, 1, {"....", "..z.", ".zb.", "...."}},
      {"clipped at the top left", true, 'z', -1, -1, {"b...", "....", "....", "...."}},
      {"clipped at the bottom right", false, 'z', 3, 3, {"....", "....", "....", "...a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap sprite = Picture({"az", "zb"});
    sprite.transparent = c.transparent;
    // The key is set even when transparency is off, so the opaque case proves that the flag alone
    // decides whether 'z' is skipped.
    sprite.transparent_color = Of(c.key);
    Bitmap target = Picture({"....", "....", "....", "...."});
    target.GetCanvas().Draw(c.x, c.y, sprite);
    EXPECT_EQ(Rows(target), c.expected);
  }
}

TEST(CanvasDraw, APageIsDrawnWhateverItsSizeAndLeftEmpty) {
  const struct {
    std::string name;
    std::vector<std::string> page;
    bool transparent;
    std::vector<std::string> expected;
  } cases[] = {
      {"covers the canvas", {"abcd", "efgh", "ijkl", "mnop"}, false, kSource},
      {"smaller", {"ab", "cd"}, false, {"ab..", "cd..", "....", "...."}},
      {"larger",
       {"abcde", "fghij", "klmno", "pqrst", "uvwxy"},
       false,
       {"abcd", "fghi", "klmn", "pqrs"}},
      {"transparent", {"azcd", "efgh", "ijkl", "mnoz"}, true, {"a.cd", "efgh", "ijkl", "mno."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap page = Picture(c.page);
    page.transparent = c.transparent;
    page.transparent_color = Of('z');
    Bitmap target = Picture({"....", "....", "....", "...."});
    // The result matches a Draw at 0, 0: a smaller page leaves the rest of the target alone, and a
    // larger one is cut at the right and bottom.
    target.GetCanvas().DrawPage(std::move(page));
    EXPECT_EQ(Rows(target), c.expected);
    EXPECT_TRUE(page.Empty());  // NOLINT(bugprone-use-after-move): left empty on purpose
    // The canvas still draws on its own pixels.
    target.GetCanvas().SetPixel(0, 0, Of('q'));
    EXPECT_EQ(Rows(target)[0][0], 'q');
  }
}

TEST(CanvasDraw, DrawingABitmapOntoItselfKeepsIt) {
  Bitmap b = Picture({"ab", "cd"});
  // Column 0 lands on column 1, and the old column 1 falls off the right edge.
  b.GetCanvas().Draw(1, 0, b);
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"aa", "cc"}));
}

TEST(Canvas, FillsAndPlotsOnlyInsideItsSurface) {
  Bitmap b = Picture({"....", "....", "...."});
  b.GetCanvas().brush_color = Of('x');
  // Clipped to columns 0 and 1 of rows 1 and 2. The brush set through the previous GetCanvas call
  // must still be in effect.
  b.GetCanvas().FillRect({-5, 1, 2, 99});
  b.SetPixel(3, 0, Of('y'));
  // One past the last column. In a row-by-row layout an unchecked write would land at the start of
  // row 1.
  b.SetPixel(4, 0, Of('y'));
  b.SetPixel(-1, 2, Of('y'));
  EXPECT_EQ(Rows(b), (std::vector<std::string>{"...y", "xx..", "xx.."}));
  // Reading outside gives black, which differs from the background of Picture, so a stray read of
  // a real pixel would be noticed.
  EXPECT_EQ(b.Pixel(4, 0), platform::clBlack);
  EXPECT_EQ(b.Pixel(0, -1), platform::clBlack);
}

}  // namespace
