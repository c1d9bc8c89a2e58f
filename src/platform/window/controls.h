#pragma once
// Child controls of a form. They live as members of the form that shows them and draw over
// the form's backing canvas when a frame is composed; they never draw into it. A change shows
// with the form's next frame (after the handler, or before a wait).
#include <functional>
#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"
#include "platform/pictures/geometry.h"
#include "platform/window/input.h"

namespace platform {

class Form;

class Control {
 public:
  explicit Control(Form& parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void SetBounds(int left, int top, int width, int height);
  const Rect& Bounds() const { return bounds_; }
  bool visible = true;
  bool enabled = true;

  // Draws the control onto a composed frame of its form (form coordinates).
  virtual void Paint(Canvas& frame) = 0;
  // Input in control coordinates. Return true when handled.
  virtual bool MouseDown(MouseButton, int /*x*/, int /*y*/) { return false; }
  virtual bool Click() { return false; }
  virtual bool KeyPress(char /*key*/) { return false; }
  virtual bool KeyDown(Key /*key*/) { return false; }
  virtual bool WantsFocus() const { return false; }

 protected:
  Form& parent_;
  Rect bounds_;
};

// Multi-line text with words wrapped to its width, a caret line and a view that scrolls with
// the caret the way a Windows multi-line edit does.
class Memo : public Control {
 public:
  using Control::Control;
  Font font{"Tahoma", 8, clBlack, 0};
  Color color = clWhite;
  bool read_only = true;

  void ClearLines();
  void AddLine(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines as shown: every line of Lines() wrapped to the width. Lines added with AddLine
  // end with a line break, so an empty line follows them, as in a Windows memo.
  const std::vector<std::string>& DisplayLines();
  int LineHeight();
  int CaretLine() const { return caret_line_; }
  int TopLine() const { return top_line_; }
  int VisibleLineCount();
  // WM_KEYDOWN of VK_UP / VK_DOWN sent to the memo's window.
  bool KeyDown(Key key) override;
  void Paint(Canvas& frame) override;

 private:
  void ScrollToCaret();

  std::vector<std::string> lines_;
  bool ends_with_break_ = false;
  // DisplayLines() as last wrapped, with the font and width it was wrapped for.
  std::vector<std::string> wrapped_;
  Font wrapped_font_;
  int wrapped_width_ = -1;
  int caret_line_ = 0;
  int top_line_ = 0;
};

// Single-line edit: optional upper-case conversion, a maximum typed length (0: none), caret,
// backspace/delete/left/right/home/end. Text set in code is kept whole.
class Edit : public Control {
 public:
  using Control::Control;
  Font font{"MS Sans Serif", 8, clBlack, 0};
  Color color = clWhite;
  bool upper_case = false;
  int max_length = 0;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int Caret() const { return caret_; }
  bool KeyPress(char key) override;
  bool KeyDown(Key key) override;
  bool MouseDown(MouseButton, int x, int y) override;
  bool WantsFocus() const override { return true; }
  void Paint(Canvas& frame) override;

 private:
  Rect TextArea() const;  // form coordinates
  int TextOrigin();       // x of the text in the text area: <= 0 when scrolled

  std::string text_;
  int caret_ = 0;
};

// A picture with a click handler. With auto_size the control takes the picture's size; with
// center the picture is centred in the control. The picture is drawn opaque unless its own
// transparency is on.
class Image : public Control {
 public:
  using Control::Control;
  Bitmap picture;
  bool auto_size = true;
  bool center = true;
  std::function<void()> on_click;

  void SetPicture(const Bitmap& b);
  bool Click() override;
  void Paint(Canvas& frame) override;
};

}  // namespace platform
