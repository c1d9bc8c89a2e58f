// A small program on the real-window backend for the platform's end-to-end tests: a
// 640 x 480 form captioned "Demo" with four coloured blocks along the top.
//   block 0 (red)    toggles between red and white when clicked;
//   block 1 (green)  plays the clip given with --clip into the bottom-right quarter, and
//                    shows dark green while the clip plays;
//   block 2 (blue)   opens a modal 200 x 100 dialog centred on the display; a click on the
//                    dialog closes it and turns the bottom-left quarter orange;
//   block 3 (yellow) plays the sound given with --sound, then turns cyan.
// A 10 x 10 square at the bottom-left corner counts the paints: grey level 40 for each.
// Releasing the right button shows the error box "Something failed"; once it is dismissed,
// the 10 x 10 square beside the paint counter turns magenta.
// Typing "q" or closing the window ends the program with exit code 7.
// `demo_form --make-media DIR` writes DIR/clip.avi and DIR/click.wav for those blocks instead.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "platform/base/errors.h"
#include "platform/clip_writer/clip_writer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/media_player.h"
#include "platform/window/system.h"

namespace {

using platform::Rgb;

constexpr int kBlockWidth = 160;
constexpr int kBlockHeight = 240;

class DemoDialog : public platform::Form {
 public:
  void FormCreate() override {
    caption = "Demo dialog";
    color = Rgb(255, 0, 255);
    position = platform::FormPosition::ScreenCenter;
    SetClientSize(200, 100);
  }
  void FormPaint() override {
    GetCanvas().brush_color = color;
    GetCanvas().FillRect(platform::Rect{0, 0, 200, 100});
  }
  void FormClick() override { SetModalResult(platform::mrOk); }
};

class DemoForm : public platform::Form {
 public:
  std::string clip;
  std::string sound;

  void FormCreate() override {
    caption = "Demo";
    color = platform::clBlack;
    stay_on_top = true;
    SetClientSize(640, 480);
  }

  void FormPaint() override {
    platform::Canvas& c = GetCanvas();
    const platform::Color blocks[4] = {block0_white_ ? platform::clWhite : Rgb(255, 0, 0),
                                       playing_ ? Rgb(0, 128, 0) : Rgb(0, 255, 0), Rgb(0, 0, 255),
                                       block3_played_ ? Rgb(0, 255, 255) : Rgb(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
      c.brush_color = blocks[i];
      c.FillRect(platform::RectXYWH(i * kBlockWidth, 0, kBlockWidth, kBlockHeight));
    }
    c.brush_color = dialog_done_ ? Rgb(255, 128, 0) : Rgb(64, 64, 64);
    c.FillRect(platform::Rect{0, 240, 320, 480});
    ++paints_;
    c.brush_color =
        Rgb(std::min(255, 40 * paints_), std::min(255, 40 * paints_), std::min(255, 40 * paints_));
    c.FillRect(platform::RectXYWH(0, 470, 10, 10));
    c.brush_color = box_done_ ? Rgb(255, 0, 255) : Rgb(64, 64, 64);
    c.FillRect(platform::RectXYWH(20, 470, 10, 10));
    if (!clip_played_) {
      c.brush_color = Rgb(32, 32, 32);
      c.FillRect(platform::Rect{320, 240, 640, 480});
    }
  }

  void FormMouseDown(platform::MouseButton, platform::ShiftState, int x, int y) override {
    down_x_ = x;
    down_y_ = y;
  }

  void FormMouseUp(platform::MouseButton button, platform::ShiftState, int, int) override {
    if (button != platform::MouseButton::Right) return;
    platform::MessageDlgError("Something failed");
    box_done_ = true;
    Repaint();
  }

  void FormClick() override {
    if (down_y_ >= kBlockHeight) return;
    switch (down_x_ / kBlockWidth) {
      case 0:
        block0_white_ = !block0_white_;
        Repaint();
        break;
      case 1:
        PlayClip();
        break;
      case 2: {
        auto dialog = platform::MakeForm<DemoDialog>();
        if (dialog->ShowModal() == platform::mrOk) dialog_done_ = true;
        Repaint();
        break;
      }
      case 3:
        platform::PlaySound(sound);
        block3_played_ = true;
        Repaint();
        break;
      default:
        break;
    }
  }

  void FormKeyPress(char& key) override {
    if (key == 'q') Close();
  }

  void FormClose(platform::CloseAction&) override { platform::Application::Get().exit_code = 7; }

 private:
  void PlayClip() {
    playing_ = true;
    Repaint();
    platform::MediaPlayer player;
    player.file_name = clip;
    player.Open();
    player.display = this;
    player.display_rect = platform::Rect{320, 240, 640, 480};
    platform::ShowCursor(false);
    player.wait = true;
    player.Play();
    player.Close();
    platform::ShowCursor(true);
    clip_played_ = true;
    playing_ = false;
    Repaint();
  }

  int down_x_ = 0;
  int down_y_ = 0;
  bool block0_white_ = false;
  bool block3_played_ = false;
  bool dialog_done_ = false;
  bool clip_played_ = false;
  bool playing_ = false;
  int paints_ = 0;
  bool box_done_ = false;
};

// A 64 x 48 clip of 10 frames at 10 frames a second with 3 s of sound: frame i shows a grey
// of level 20 * i on top, the last one yellow over cyan. And 0.3 s of click sound.
void MakeMedia(const std::string& dir) {
  platform::ClipSettings settings;
  settings.width = 64;
  settings.height = 48;
  settings.frames_per_second = 10;
  settings.codec = platform::ClipCodec::MsRle8;
  for (int i = 0; i < 10; ++i) settings.palette.push_back(Rgb(20 * i, 20 * i, 20 * i));
  settings.palette.push_back(Rgb(255, 255, 0));
  settings.palette.push_back(Rgb(0, 255, 255));
  settings.sound.sample_rate = 22050;
  settings.sound.channels = 1;
  settings.sound.samples.resize(22050 * 3);
  for (size_t i = 0; i < settings.sound.samples.size(); ++i)
    settings.sound.samples[i] = static_cast<std::int16_t>((i / 50) % 2 ? 3000 : -3000);
  platform::ClipWriter writer(dir + "/clip.avi", settings);
  for (int i = 0; i < 10; ++i) {
    platform::Surface frame(64, 48, i == 9 ? Rgb(0, 255, 255) : Rgb(0, 0, 0));
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 64; ++x) frame.At(x, y) = i == 9 ? Rgb(255, 255, 0) : settings.palette[i];
    writer.AddFrame(frame);
  }
  writer.Finish();

  const std::uint32_t rate = 22050, samples = rate * 3 / 10;
  std::ofstream wav(dir + "/click.wav", std::ios::binary);
  auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
  wav.write("RIFF", 4);
  u32(36 + samples * 2);
  wav.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wav.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>((i / 20) % 2 ? 2000 : -2000));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--make-media") == 0) {
    try {
      MakeMedia(argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "demo_form: %s\n", e.what());
      return 1;
    }
  }
  std::string clip, sound;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--clip") == 0) clip = argv[i + 1];
    if (std::strcmp(argv[i], "--sound") == 0) sound = argv[i + 1];
  }
  std::unique_ptr<platform::Backend> backend;
  try {
    backend = platform::CreateSdlBackend();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_form: %s\n", e.what());
    return 2;
  }
  platform::Application app(std::move(backend));
  app.title = "Demo";
  DemoForm& form = app.CreateForm<DemoForm>();
  form.clip = clip;
  form.sound = sound;
  form.Show();
  app.Run();
  const int code = app.exit_code;
  app.DestroyForms();
  return code;
}
