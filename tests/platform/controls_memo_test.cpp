// The memo: words wrapped to its width, a caret line, and a view that follows the caret when
// it is moved by key-down messages, as the product page's description box does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/text_drawing.h"
#include "platform/window/controls.h"
#include "platform/window/forms.h"

namespace platform {
namespace {

const std::string kName = "Orbit 2000 Wakeboard";
const std::string kDescription =
    "A light, fast board for riders who want to jump higher: a carbon core, soft rails for "
    "forgiving landings, three fins and bindings that fit every boot size from the smallest "
    "to the largest. Built to last for many seasons on the lake.";

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int Width(const Font& font, const std::string& text) {
  Surface s;
  Canvas c(&s);
  c.font = font;
  return TextWidth(c.font, text);
}

// The store's product box: 390 x 30 at (123, 375), Tahoma 8, light grey.
struct ProductMemo : ::testing::Test {
  Form form;
  Memo memo{form};
  void SetUp() override {
    memo.SetBounds(123, 375, 390, 30);
    memo.color = Rgb(230, 230, 230);
    memo.font = Font{"Tahoma", 8, clBlack, 0};
  }
  void Fill() {
    memo.ClearLines();
    memo.AddLine(kName);
    memo.AddLine(kDescription);
  }
  void Press(Key key, int times) {
    for (int i = 0; i < times; ++i) memo.KeyDown(key);
  }
  Surface Paint(Color background = clPurple) {
    Surface s;
    s.width = 640;
    s.height = 480;
    s.pixels.assign(640 * 480, background);
    Canvas canvas(&s);
    memo.Paint(canvas);
    return s;
  }
};

TEST_F(ProductMemo, RegistersWithItsFormForItsLifetime) {
  {
    Memo other(form);
    EXPECT_EQ(form.Controls().size(), 2u);
  }
  ASSERT_EQ(form.Controls().size(), 1u);
  EXPECT_EQ(form.Controls()[0], &memo);
}

TEST_F(ProductMemo, LongTextWrapsGreedilyAtSpacesWithinTheWidth) {
  Fill();
  const auto lines = memo.DisplayLines();
  ASSERT_GE(lines.size(), 4u);  // name, at least two description lines, the empty last line
  EXPECT_EQ(lines.front(), kName);
  EXPECT_EQ(lines.back(), "");  // each added line ends with a line break
  const int room = memo.Bounds().Width();
  std::vector<std::string> description(lines.begin() + 1, lines.end() - 1);
  ASSERT_GE(description.size(), 2u);
  for (size_t i = 0; i < description.size(); ++i) {
    EXPECT_LT(Width(memo.font, description[i]), room) << description[i];
    EXPECT_NE(description[i].front(), ' ');
    EXPECT_NE(description[i].back(), ' ');
    // A line ends where the next word would no longer fit.
    if (i + 1 < description.size()) {
      const std::string longer = description[i] + " " + Words(description[i + 1]).front();
      EXPECT_GT(Width(memo.font, longer), room - 6) << longer;
    }
  }
  // Nothing lost, nothing reordered.
  std::string joined;
  for (const auto& l : description) joined += l + " ";
  EXPECT_EQ(Words(joined), Words(kDescription));
}

TEST_F(ProductMemo, WordWiderThanTheBoxIsBrokenInside) {
  memo.SetBounds(0, 0, 60, 30);
  const std::string word(80, 'W');
  memo.ClearLines();
  memo.AddLine(word);
  memo.AddLine("");
  const auto lines = memo.DisplayLines();
  std::string joined;
  size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    EXPECT_LE(Width(memo.font, lines[i]), 60);
    joined += lines[i];
  }
  EXPECT_EQ(joined, word);
  EXPECT_GT(i, 2u);
  EXPECT_EQ(lines.size(), i + 2);  // the empty added line and the empty last line
}

// A long description without spaces: every shown line but the last is the longest piece that
// fits, and laying it out measures each different character once, not each character.
TEST_F(ProductMemo, LongTextWithoutSpacesFillsEachLineAndMeasuresEachCharacterOnce) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text.push_back(static_cast<char>('a' + (i * 7) % 26));
  // A space before the first break must not be taken for a break point after it.
  const std::string line = "Go " + text;
  const int room = memo.Bounds().Width() - 4;  // the memo's margins
  memo.ClearLines();
  const std::uint64_t before = MeasuredTextBytes();
  memo.AddLine(line);
  EXPECT_LE(MeasuredTextBytes() - before, 256u);

  const auto& lines = memo.DisplayLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Go");
  std::string joined;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    joined += lines[i];
    ASSERT_LE(Width(memo.font, lines[i]), room) << i;
    if (i + 2 < lines.size()) {
      ASSERT_GT(Width(memo.font, lines[i] + lines[i + 1].front()), room) << i;
    }
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(lines.back(), "");
}

TEST_F(ProductMemo, ShowsTwoLinesOfTahoma8) {
  EXPECT_EQ(memo.LineHeight(), 13);
  EXPECT_EQ(memo.VisibleLineCount(), 2);
}

TEST_F(ProductMemo, CaretAndViewFollowKeyDowns) {
  Fill();
  const int last = static_cast<int>(memo.DisplayLines().size()) - 1;
  const int shown = memo.VisibleLineCount();
  // Adding text leaves the caret after it, in view.
  EXPECT_EQ(memo.CaretLine(), last);
  EXPECT_EQ(memo.TopLine(), last - shown + 1);

  Press(Key::Up, 100);  // what the product page does: back to the first line
  EXPECT_EQ(memo.CaretLine(), 0);
  EXPECT_EQ(memo.TopLine(), 0);

  const struct {
    Key key;
    int times;
    int caret;
    int top;
  } steps[] = {
      {Key::Down, 1, 1, 0},                      // still in view: no scroll
      {Key::Down, 1, 2, 1},                      // one past the view: scrolls one line
      {Key::Down, 1, 3, 2}, {Key::Up, 1, 2, 2},  // up inside the view: no scroll
      {Key::Up, 1, 1, 1},                        // above it: scrolls back
      {Key::Up, 5, 0, 0},                        // stops at the first line
  };
  for (const auto& s : steps) {
    Press(s.key, s.times);
    EXPECT_EQ(memo.CaretLine(), s.caret);
    EXPECT_EQ(memo.TopLine(), s.top);
  }
  Press(Key::Down, 100);
  EXPECT_EQ(memo.CaretLine(), last);
  EXPECT_EQ(memo.TopLine(), last - shown + 1);
  EXPECT_FALSE(memo.KeyDown(Key::Left));  // only lines move the view
}

TEST_F(ProductMemo, PaintsItsLinesInsideItsRectangleOnly) {
  Fill();
  Press(Key::Up, 100);
  const Surface top = Paint();
  const Rect r = memo.Bounds();
  int text_pixels = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Color c = top.At(x, y);
      if (!r.Contains(x, y)) {
        ASSERT_EQ(c, clPurple) << x << ',' << y;
      } else {
        ASSERT_NE(c, clPurple);
        // Only whole lines are shown: the rows below them keep the memo's colour.
        if (y >= r.top + memo.VisibleLineCount() * memo.LineHeight()) {
          ASSERT_EQ(c, memo.color) << x << ',' << y;
        }
        text_pixels += c != memo.color;
      }
    }
  }
  EXPECT_GT(text_pixels, 50);

  // Scrolled by one line, the second line is drawn where the first was.
  Press(Key::Down, 2);
  ASSERT_EQ(memo.TopLine(), 1);
  const Surface scrolled = Paint();
  const int lh = memo.LineHeight();
  for (int y = 0; y < lh; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      ASSERT_EQ(scrolled.At(x, r.top + y), top.At(x, r.top + lh + y)) << x << ',' << y;
    }
  }
}

TEST_F(ProductMemo, HiddenOrEmptyMemo) {
  memo.visible = false;
  Fill();
  const Surface hidden = Paint();
  EXPECT_TRUE(std::all_of(hidden.pixels.begin(), hidden.pixels.end(),
                          [](Color c) { return c == clPurple; }));
  memo.visible = true;
  memo.ClearLines();
  EXPECT_TRUE(memo.Lines().empty());
  EXPECT_EQ(memo.CaretLine(), 0);
  EXPECT_EQ(memo.TopLine(), 0);
  EXPECT_EQ(memo.DisplayLines().size(), 1u);
  Press(Key::Down, 3);
  EXPECT_EQ(memo.CaretLine(), 0);
}

}  // namespace
}  // namespace platform
