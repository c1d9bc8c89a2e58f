// Image controls, and the controls inside a shown form on the headless backend: injected
// clicks and keys reach them, and the presented frame shows them over the form's canvas.
#include <gtest/gtest.h>

#include "platform/window/application.h"
#include "platform/window/controls.h"
#include "platform/window/forms.h"
#include "support/harness.h"

namespace platform {
namespace {

Bitmap Picture(int w, int h, Color fill) {
  Bitmap b(w, h, fill);
  b.SetPixel(0, 0, clFuchsia);  // drawn as it is: images are opaque
  return b;
}

Surface Frame(Color fill) {
  Surface s;
  s.width = 100;
  s.height = 80;
  s.pixels.assign(100 * 80, fill);
  return s;
}

TEST(ImageControl, AutoSizedTakesThePictureSizeAndDrawsItOpaque) {
  Form form;
  Image image(form);
  image.SetBounds(10, 20, 5, 5);
  image.SetPicture(Picture(30, 12, clWhite));
  EXPECT_EQ(image.Bounds(), RectXYWH(10, 20, 30, 12));
  Surface s = Frame(clBlack);
  Canvas c(&s);
  image.Paint(c);
  EXPECT_EQ(s.At(10, 20), clFuchsia);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (x == 10 && y == 20) continue;
      EXPECT_EQ(s.At(x, y), image.Bounds().Contains(x, y) ? clWhite : clBlack) << x << ',' << y;
    }
  }
}

TEST(ImageControl, CentredInItsBoundsAndClippedToThem) {
  const struct {
    int w, h;
  } pictures[] = {{10, 6}, {40, 40}};  // smaller and larger than the control
  for (const auto& p : pictures) {
    Form form;
    Image image(form);
    image.auto_size = false;
    image.SetBounds(30, 30, 20, 16);
    image.SetPicture(Picture(p.w, p.h, clWhite));
    EXPECT_EQ(image.Bounds(), RectXYWH(30, 30, 20, 16));
    Surface s = Frame(clBlack);
    Canvas c(&s);
    image.Paint(c);
    const Rect expected =
        RectXYWH(30 + (20 - p.w) / 2, 30 + (16 - p.h) / 2, p.w, p.h).Intersect(image.Bounds());
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        EXPECT_EQ(s.At(x, y) != clBlack, expected.Contains(x, y)) << p.w << ": " << x << ',' << y;
      }
    }
  }
}

TEST(ImageControl, APictureWithTransparencyOnKeepsWhatIsBehindItsTransparentColour) {
  Form form;
  Image image(form);
  image.SetBounds(10, 10, 1, 1);
  Bitmap round = Picture(20, 20, clWhite);  // corner (0, 0) is fuchsia
  round.SetPixel(19, 19, Rgb(1, 2, 3));
  round.transparent_color = Rgb(1, 2, 3);
  round.transparent = true;
  image.SetPicture(round);
  Surface s = Frame(clBlack);
  Canvas c(&s);
  image.Paint(c);
  EXPECT_EQ(s.At(29, 29), clBlack);    // the transparent colour
  EXPECT_EQ(s.At(10, 10), clFuchsia);  // only the bitmap's own transparent colour is skipped
  EXPECT_EQ(s.At(20, 20), clWhite);
}

TEST(ImageControl, NoPictureOrHiddenDrawsNothing) {
  Form form;
  Image empty(form);
  empty.SetBounds(0, 0, 15, 13);
  Image hidden(form);
  hidden.SetPicture(Picture(20, 20, clWhite));
  hidden.visible = false;
  Surface s = Frame(clBlack);
  Canvas c(&s);
  empty.Paint(c);
  hidden.Paint(c);
  EXPECT_TRUE(std::all_of(s.pixels.begin(), s.pixels.end(), [](Color x) { return x == clBlack; }));
}

// A small menu-like form: a name box and a button picture.
struct MenuForm : Form {
  Edit name{*this};
  Image play{*this};
  Image option{*this};
  int plays = 0;
  int options = 0;
  MenuForm() {
    SetClientSize(200, 100);
    color = clPurple;
    name.SetBounds(10, 10, 150, 21);
    name.upper_case = true;
    name.max_length = 12;
    play.SetBounds(150, 60, 1, 1);
    play.SetPicture(Picture(40, 30, Rgb(0, 160, 0)));
    play.on_click = [this] { ++plays; };
    option.auto_size = false;  // an invisible click area without a picture
    option.SetBounds(20, 60, 15, 13);
    option.on_click = [this] { ++options; };
  }
  void FormPaint() override {
    GetCanvas().brush_color = clPurple;
    GetCanvas().FillRect(Rect{0, 0, 200, 100});
  }
};

TEST(ControlsInAForm, InjectedInputReachesTheControlsAndTheFrameShowsThem) {
  fixture::Harness headless{fixture::Harness::Files::kNone};
  auto& form = headless.App().CreateForm<MenuForm>();
  form.Show();
  headless.App().ProcessMessages();
  EXPECT_EQ(form.Focused(), &form.name);  // the edit is first in tab order

  auto& backend = headless.Backend();
  backend.TypeText("player\xE9 one two three");
  backend.PressKey(Key::Backspace);
  backend.PressKey(Key::Home);
  backend.PressKey(Key::Delete);
  backend.Click(160, 70);  // the picture
  backend.Click(25, 65);   // the invisible click area
  backend.Click(100, 90);  // the form itself
  headless.App().ProcessMessages();

  EXPECT_EQ(form.name.Text(), "LAYER\xC9 ONE");
  EXPECT_EQ(form.plays, 1);
  EXPECT_EQ(form.options, 1);

  const Surface* frame = backend.LastFrame(form);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->At(170, 75), Rgb(0, 160, 0));  // the picture over the form
  EXPECT_EQ(frame->At(25, 65), clPurple);         // the click area draws nothing
  EXPECT_EQ(frame->At(150, 20), clWhite);         // inside the name box, right of the text
  int text_pixels = 0;
  for (int y = 12; y < 29; ++y) {
    for (int x = 12; x < 100; ++x) text_pixels += frame->At(x, y) == clBlack;
  }
  EXPECT_GT(text_pixels, 30);
  // The backing canvas itself stays without the controls.
  EXPECT_EQ(form.BackingSurface().At(170, 75), clPurple);
}

}  // namespace
}  // namespace platform
