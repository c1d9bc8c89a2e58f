// The message box the program draws itself where the window system has none: its window, its
// text and the ways to answer it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/window/application.h"
#include "platform/window/message_form.h"
#include "support/harness.h"

namespace {

using platform::Form;

struct Case {
  const char* name;
  std::function<void(fixture::Harness&, Form&)> answer;
  bool answers;  // the box ends on it (else a close request ends it afterwards)
};

TEST(MessageForm, ShowsTheTextWithAnOkButtonThatClicksAndKeysAnswer) {
  const Case cases[] = {
      {"a click on OK",
       [](fixture::Harness& h, Form& box) {
         h.Backend().Click(box.ClientWidth() / 2, box.ClientHeight() - 16 - 12);
       },
       true},
      {"Enter", [](fixture::Harness& h, Form&) { h.Backend().PressKey(platform::Key::Enter); },
       true},
      {"Escape", [](fixture::Harness& h, Form&) { h.Backend().PressKey(platform::Key::Escape); },
       true},
      {"a click beside the button", [](fixture::Harness& h, Form&) { h.Backend().Click(3, 3); },
       false},
      {"a letter", [](fixture::Harness& h, Form&) { h.Backend().PressKey('x'); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::Harness h{fixture::Harness::Files::kNone};
    const std::string text = "Cannot open file rooms\\NOSUCH.map. " + std::string(200, 'w');
    std::string caption;
    int width = 0, height = 0, text_pixels = 0, turns = 0;
    bool answered = true;
    h.Backend().on_idle = [&] {
      Form* box = h.App().ActiveForm();
      if (!box) return;
      ++turns;
      if (turns == 1) {
        caption = box->caption;
        width = box->ClientWidth();
        height = box->ClientHeight();
        const platform::Surface* frame = h.Backend().LastFrame(*box);
        if (frame)
          for (int y = 0; y < frame->height / 2; ++y)
            for (int x = 0; x < frame->width; ++x)
              text_pixels += frame->At(x, y) == platform::Rgb(0, 0, 0);
        c.answer(h, *box);
      } else if (turns == 2) {
        answered = false;  // still up after the answer: the script's close request ends it
      }
    };
    platform::ShowMessageForm("Brindock", text);
    EXPECT_EQ(caption, "Brindock");
    EXPECT_GT(text_pixels, 50);  // the text is drawn in black
    // A long line wraps: the box stays narrower than the display and grows in height.
    EXPECT_LE(width, 600);
    EXPECT_GT(height, 80);
    EXPECT_EQ(answered, c.answers);
  }
}

}  // namespace
