// How a form hands input to its controls: clicks, focus, keys, and composed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/controls.h"
#include "platform/window/forms.h"
#include "support/harness.h"

namespace {

using platform::Form;
using platform::MouseButton;

// Records each input call in a log shared with the form, so one list shows both who got an event
// and in what order.
class Probe : public platform::Control {
 public:
  Probe(Form& form, std::string name, std::vector<std::string>& log, bool focusable)
      : Control(form), name_(std::move(name)), log_(log), focusable_(focusable) {}
  // The position is relative to the control's own corner: a press at 55, 55 on a control placed at
  // 50, 50 is logged as 5,5.
  bool MouseDown(MouseButton, int x, int y) override {
    log_.push_back(name_ + " down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool Click() override {
    log_.push_back(name_ + " click");
    return true;
  }
  bool KeyPress(char key) override {
    log_.push_back(name_ + " key " + key);
    return true;
  }
  bool KeyDown(platform::Key) override {
    log_.push_back(name_ + " keydown");
    return true;
  }
  bool WantsFocus() const override { return focusable_; }
  // Bounds are used as they are, since the frame has the form's coordinates, unlike the mouse
  // position above.
  void Paint(platform::Canvas& frame) override {
    frame.brush_color = platform::clWhite;
    frame.FillRect(Bounds());
  }

 private:
  std::string name_;
  // Held by reference, so the vector must outlive the control.
  std::vector<std::string>& log_;
  bool focusable_;
};

class PanelForm : public Form {
 public:
  explicit PanelForm(std::vector<std::string>& log)
      : log_(log), edit(*this, "edit", log, true), image(*this, "image", log, false) {
    SetClientSize(100, 100);
    edit.SetBounds(10, 10, 30, 10);
    image.SetBounds(50, 50, 20, 20);
  }
  void FormClick() override { log_.push_back("form click"); }
  void FormMouseDown(MouseButton, platform::ShiftState, int, int) override {
    log_.push_back("form down");
  }
  void FormMouseUp(MouseButton, platform::ShiftState, int, int) override {
    log_.push_back("form up");
  }
  void FormKeyPress(char& key) override { log_.push_back(std::string("form key ") + key); }

  std::vector<std::string>& log_;
  Probe edit;
  Probe image;
};

class FormControls : public ::testing::Test {
 protected:
  // Declared before the harness and so destroyed after it, which keeps the log alive for forms
  // that refer to it.
  std::vector<std::string> log;
  fixture::Harness h{fixture::Harness::Files::kNone};
};

TEST_F(FormControls, ClicksGoToTheControlUnderThePointerUnlessItIsDisabledOrHidden) {
  const struct {
    std::string name;
    bool enabled;
    bool visible;
    int release_x;
    // A click needs press and release on the same control. Released at 90, outside image's 50 to
    // 69, the press yields no click, and the form hears nothing either. When the control is
    // disabled or hidden, the form gets the whole sequence, with its click before the button-up.
    std::vector<std::string> expected;
  } cases[] = {
      {"enabled", true, true, 55, {"image down 5,5", "image click"}},
      {"released off the control", true, true, 90, {"image down 5,5"}},
      {"disabled", false, true, 55, {"form down", "form click", "form up"}},
      {"hidden", true, false, 55, {"form down", "form click", "form up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = platform::MakeForm<PanelForm>(log);
    form->Show();
    form->image.enabled = c.enabled;
    form->image.visible = c.visible;
    // Drops whatever showing the form may have logged, so that only the two posted events count.
    log.clear();
    h.Backend().Post({platform::Event::Type::MouseDown, form.get(), 55, 55});
    h.Backend().Post({platform::Event::Type::MouseUp, form.get(), c.release_x, 55});
    h.App().ProcessMessages();
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(FormControls, KeysGoToTheFocusedControl) {
  PanelForm& form = h.App().CreateForm<PanelForm>(log);
  form.Show();
  EXPECT_EQ(form.Focused(), &form.edit);  // the first control that takes focus
  h.Backend().TypeText("ab");
  h.Backend().PressKey(platform::Key::Left);
  h.App().ProcessMessages();
  // Typed characters arrive as KeyPress, while a named key such as Left arrives as KeyDown.
  EXPECT_EQ(log, (std::vector<std::string>{"edit key a", "edit key b", "edit keydown"}));

  log.clear();
  form.edit.enabled = false;  // a disabled control takes no keys; the form gets them
  h.Backend().PressKey('c');
  h.App().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"form key c"}));
}

TEST_F(FormControls, TheComposedFrameShowsControlsOverTheBackingCanvas) {
  PanelForm& form = h.App().CreateForm<PanelForm>(log);
  form.GetCanvas().brush_color = platform::clBlack;
  // With the backing canvas all black, any white in the frame must come from a control's Paint.
  form.GetCanvas().FillRect({0, 0, 100, 100});
  form.image.visible = false;
  const platform::Surface frame = form.ComposeFrame();
  EXPECT_EQ(frame.At(10, 10), platform::clWhite);
  // edit covers columns 10 to 39 and rows 10 to 19, so this is its last pixel, and 40, 10 is the
  // first one outside.
  EXPECT_EQ(frame.At(39, 19), platform::clWhite);
  EXPECT_EQ(frame.At(40, 10), platform::clBlack);
  EXPECT_EQ(frame.At(55, 55), platform::clBlack);                // hidden control
  EXPECT_EQ(form.GetCanvas().Pixel(10, 10), platform::clBlack);  // the canvas is untouched
}

}  // namespace
