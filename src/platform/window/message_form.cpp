/*
 * Lays out, paints and answers a message window with one button. ShowMessageForm builds the form
 * and runs it modally. The constructor wraps the text and fixes the window size and the button
 * rectangle once; painting and the mouse handlers then work from those stored values. The click
 * and key handlers answer by setting the modal result to mrOk.
 */
#include "platform/window/message_form.h"

#include <algorithm>
#include <vector>

#include "platform/text/text_drawing.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"

namespace platform {
namespace {

constexpr int kMargin = 16;
constexpr int kWidestLine = 560;  // longer lines are wrapped at spaces, else cut by width
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr Color kFace = Rgb(240, 240, 240);
constexpr Color kButton = Rgb(225, 225, 225);
constexpr Color kEdge = Rgb(112, 112, 112);

// The text in lines no wider than kWidestLine: its own line breaks first, then at spaces, then
// (a word wider than a line) between characters.
std::vector<std::string> Lines(const Font& font, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // One pass for each line of the text. The remainder is pushed even when empty, so blank lines
  // keep their height and an empty text still gives one line.
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string rest =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (TextWidth(font, rest) > kWidestLine) {
      // The longest start that fits, but at least one character, so that each round shortens the
      // rest and the loop ends.
      size_t cut = rest.size();
      while (cut > 1 && TextWidth(font, rest.substr(0, cut)) > kWidestLine) --cut;
      // The search includes the character at cut itself: if "ab" of "ab cd" just fits, the space
      // at 2 is found and "ab" stays whole. A space at 0 is passed over, since breaking there
      // would push an empty line.
      const size_t space = rest.rfind(' ', cut);
      if (space != std::string::npos && space > 0) cut = space;
      lines.push_back(rest.substr(0, cut));
      // The space at the break is dropped; a cut inside a word drops nothing.
      rest = rest.substr(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

class MessageForm : public Form {
 public:
  MessageForm(const std::string& caption_text, const std::string& text) {
    caption = caption_text;
    color = kFace;
    position = FormPosition::ScreenCenter;
    stay_on_top = false;
    // Wrapped and measured with the canvas's own font, which FormPaint also draws with, so the
    // lines fit the size set here.
    lines_ = Lines(GetCanvas().font, text);
    int widest = 0;
    for (const std::string& line : lines_)
      widest = std::max(widest, TextWidth(GetCanvas().font, line));
    const int line_height = TextHeight(GetCanvas().font);
    const int width = std::max(widest, 200) + 2 * kMargin;
    // Two lines of 13 pixels give 16 + 26 + 16 + 24 + 16 = 98.
    const int height =
        kMargin + static_cast<int>(lines_.size()) * line_height + kMargin + kButtonHeight + kMargin;
    SetClientSize(width, height);
    button_ = Rect{(width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                   (width + kButtonWidth) / 2, height - kMargin};
  }

  const Rect& Button() const { return button_; }

  void FormPaint() override {
    Canvas& c = GetCanvas();
    c.brush_style = BrushStyle::Solid;
    c.brush_color = kFace;
    c.FillRect(Rect{0, 0, ClientWidth(), ClientHeight()});
    c.brush_style = BrushStyle::Clear;
    const int line_height = TextHeight(c.font);
    for (size_t i = 0; i < lines_.size(); ++i)
      DrawText(c, kMargin, kMargin + static_cast<int>(i) * line_height, lines_[i]);
    c.brush_style = BrushStyle::Solid;
    // The whole button is filled in the edge colour, then a face one pixel smaller on each side,
    // which leaves the border.
    c.brush_color = kEdge;
    c.FillRect(button_);
    c.brush_color = kButton;
    c.FillRect(Rect{button_.left + 1, button_.top + 1, button_.right - 1, button_.bottom - 1});
    c.brush_style = BrushStyle::Clear;
    const std::string ok = "OK";
    DrawText(c, (button_.left + button_.right - TextWidth(c.font, ok)) / 2,
             (button_.top + button_.bottom - line_height) / 2, ok);
  }

  // A click counts only when the left button goes down and comes up on the button; a press
  // elsewhere resets the flag.
  void FormMouseDown(MouseButton button, ShiftState, int x, int y) override {
    pressed_ = button == MouseButton::Left && button_.Contains(x, y);
  }
  void FormMouseUp(MouseButton button, ShiftState, int x, int y) override {
    if (button == MouseButton::Left && pressed_ && button_.Contains(x, y)) SetModalResult(mrOk);
    pressed_ = false;
  }
  void FormKeyDown(Key key, ShiftState) override {
    if (key == Key::Enter || key == Key::Escape) SetModalResult(mrOk);
  }
  // Space is answered here because Key has no value for it.
  void FormKeyPress(char& key) override {
    if (key == '\r' || key == ' ') SetModalResult(mrOk);
  }

 private:
  std::vector<std::string> lines_;
  Rect button_;
  bool pressed_ = false;
};

}  // namespace

void ShowMessageForm(const std::string& caption, const std::string& text) {
  if (!Application::Exists()) return;  // no window to show it in: standard error has it
  auto form = MakeForm<MessageForm>(caption, text);
  form->ShowModal();
}

}  // namespace platform
