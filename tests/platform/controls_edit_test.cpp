// The single-line edit of the game menu's name box: upper case, a typing limit, caret keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text/text_drawing.h"
#include "platform/window/controls.h"
#include "platform/window/forms.h"

namespace platform {
namespace {

int Width(const std::string& text) {
  Surface s;
  Canvas c(&s);
  c.font = Font{"MS Sans Serif", 8, clBlack, 0};
  return TextWidth(c.font, text);
}

struct NameBox : ::testing::Test {
  Form form;
  Edit edit{form};
  void SetUp() override {
    edit.SetBounds(166, 110, 345, 21);
    edit.upper_case = true;
    edit.max_length = 12;
  }
  void Type(const std::string& text) {
    for (char c : text) edit.KeyPress(c);
  }
  Surface Paint() {
    Surface s;
    s.width = 640;
    s.height = 480;
    s.pixels.assign(640 * 480, clPurple);
    Canvas canvas(&s);
    edit.Paint(canvas);
    return s;
  }
};

TEST_F(NameBox, TypedLettersBecomeUpperCaseUpToTwelve) {
  const struct {
    std::string typed;
    std::string text;
  } cases[] = {
      {"player1", "PLAYER1"},
      {"the longest name ever", "THE LONGEST "},
      {"\xE9l\xE8ve \xF1o\xF1o", "\xC9L\xC8VE \xD1O\xD1O"},              // élève ñoño
      {"\xFF\x9A\x9C\x9E\xDF\xB5\xF7", "\x9F\x8A\x8C\x8E\xDF\xB5\xF7"},  // ÿšœž ß µ ÷
      {"a-b_c.9!", "A-B_C.9!"},
      {"ab\r\t\x1B"
       "c",
       "ABC"},  // controls are not typed
  };
  for (const auto& c : cases) {
    edit.SetText("");
    Type(c.typed);
    EXPECT_EQ(edit.Text(), c.text) << c.typed;
    EXPECT_EQ(edit.Caret(), static_cast<int>(c.text.size()));
  }
}

TEST_F(NameBox, WithoutUpperCaseOrLimitTextIsKeptAsTyped) {
  edit.upper_case = false;
  edit.max_length = 0;
  Type("Mixed Case \xE9 and quite a long name");
  EXPECT_EQ(edit.Text(), "Mixed Case \xE9 and quite a long name");
}

TEST_F(NameBox, LimitAppliesToTypingOnly) {
  const std::string saved = "a saved name longer than twelve";
  edit.SetText(saved);
  EXPECT_EQ(edit.Text(), saved);  // kept whole and as it was
  EXPECT_EQ(edit.Caret(), static_cast<int>(saved.size()));
  Type("X");
  EXPECT_EQ(edit.Text(), saved);
  // Deleting down below the limit lets typing in again.
  for (size_t i = saved.size(); i > 11; --i) edit.KeyPress('\b');
  EXPECT_EQ(edit.Text(), saved.substr(0, 11));
  Type("xyz");
  EXPECT_EQ(edit.Text(), saved.substr(0, 11) + "X");
}

TEST_F(NameBox, CaretKeysEditInPlace) {
  const struct {
    std::vector<Key> keys;
    std::string typed_after;
    std::string text;
    int caret;
  } cases[] = {
      {{Key::Backspace}, "", "ABC", 3},
      {{Key::Left, Key::Left, Key::Backspace}, "", "ACD", 1},
      {{Key::Home, Key::Delete}, "", "BCD", 0},
      {{Key::Home, Key::Backspace}, "", "ABCD", 0},  // nothing before the caret
      {{Key::End, Key::Delete}, "", "ABCD", 4},      // nothing after it
      {{Key::Home, Key::Right, Key::Right}, "x", "ABXCD", 3},
      {{Key::Home, Key::Left}, "z", "ZABCD", 1},  // Left stops at the start
      {{Key::End, Key::Right}, "e", "ABCDE", 5},  // Right stops at the end
      {{Key::Left, Key::Left, Key::End}, "f", "ABCDF", 5},
  };
  for (const auto& c : cases) {
    edit.SetText("ABCD");
    for (Key k : c.keys) EXPECT_TRUE(edit.KeyDown(k));
    Type(c.typed_after);
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(edit.Caret(), c.caret);
  }
  edit.SetText("ABCD");
  EXPECT_FALSE(edit.KeyDown(Key::Up));
  edit.KeyPress('\b');  // the typed backspace character
  EXPECT_EQ(edit.Text(), "ABC");
}

TEST_F(NameBox, DisabledEditTakesNoInput) {
  edit.SetText("AB");
  edit.enabled = false;
  Type("cd\b");
  EXPECT_FALSE(edit.KeyDown(Key::Backspace));
  EXPECT_EQ(edit.Text(), "AB");
}

TEST_F(NameBox, PaintsABoxWithTheTextAndACaretWhenFocused) {
  edit.SetText("PLAYER1");
  const Surface unfocused = Paint();
  const Rect r = edit.Bounds();
  int text_pixels = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!r.Contains(x, y)) {
        ASSERT_EQ(unfocused.At(x, y), clPurple);
        continue;
      }
      ASSERT_NE(unfocused.At(x, y), clPurple);
      text_pixels += unfocused.At(x, y) == clBlack;
    }
  }
  EXPECT_GT(text_pixels, 20);
  // Far right of the text the box is white.
  EXPECT_EQ(unfocused.At(r.right - 20, r.top + r.Height() / 2), clWhite);

  form.SetFocus(&edit);
  const Surface focused = Paint();
  // The caret is one column, right after the text.
  int first = 640, last = -1;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (focused.At(x, y) != unfocused.At(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  ASSERT_GE(last, 0);
  EXPECT_EQ(first, last);
  int text_right = -1;
  for (int y = r.top + 3; y < r.bottom - 3; ++y) {
    for (int x = r.left + 3; x < r.right - 3; ++x) {
      if (unfocused.At(x, y) == clBlack) text_right = std::max(text_right, x);
    }
  }
  EXPECT_GT(first, text_right - 2);
  EXPECT_LT(first, text_right + 4);
}

TEST_F(NameBox, ClickPutsTheCaretAtTheNearestCharacter) {
  edit.SetText("WWWW");
  edit.MouseDown(MouseButton::Left, 1, 5);
  EXPECT_EQ(edit.Caret(), 0);
  EXPECT_EQ(form.Focused(), &edit);
  edit.MouseDown(MouseButton::Left, 300, 5);
  EXPECT_EQ(edit.Caret(), 4);
}

// A long saved name: a click places the caret at the nearest boundary, measuring the text in
// proportion to its length (not every prefix of it).
TEST_F(NameBox, ClickInALongNameMeasuresInProportionToItsLength) {
  std::string name;
  for (int i = 0; i < 4000; ++i) name.push_back(static_cast<char>('A' + (i * 5) % 26));
  for (const int caret_from_end : {0, 3990}) {
    edit.SetText(name);
    for (int i = 0; i < caret_from_end; ++i) edit.KeyDown(Key::Left);
    const int caret = edit.Caret();
    // The text scrolls so that the caret stays inside the box (text area from x = 3).
    const int caret_x = Width(name.substr(0, caret));
    const int room = 345 - 6 - 1;
    const int origin = caret_x > room ? room - caret_x : 0;
    const int x = 150;
    const int target = x - 3 - origin;
    int expected = 0;
    for (int i = 1; i <= static_cast<int>(name.size()); ++i) {
      if (std::abs(Width(name.substr(0, i)) - target) <
          std::abs(Width(name.substr(0, expected)) - target)) {
        expected = i;
      }
    }
    const std::uint64_t before = MeasuredTextBytes();
    edit.MouseDown(MouseButton::Left, x, 5);
    EXPECT_LE(MeasuredTextBytes() - before, 2 * name.size() + 256) << caret_from_end;
    EXPECT_EQ(edit.Caret(), expected) << caret_from_end;
  }
}

}  // namespace
}  // namespace platform
