// The headless backend and the system calls routed through it: virtual time, sounds, cursors,
// message boxes and presented frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/clip_writer/clip_writer.h"
#include "platform/clips/clip_decoder.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/system.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace {

using platform::MessageKind;

// Shifts the value down eight bits per step and appends the low byte, so Le(16, 4) gives 10 00 00
// 00 in hex. bytes must not exceed 4, because shifting a 32-bit value by 32 or more is undefined.
std::string Le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A PCM WAV file: a format chunk, optional extra chunks, and data_bytes of silence (the data
// chunk may claim more than the file holds).
std::string Wav(std::uint32_t rate, int channels, int bits, std::uint32_t data_bytes,
                std::uint32_t claimed_bytes = 0, bool list_chunk = false) {
  // Bytes for one sample of all channels: 16-bit stereo gives 4. The division is exact only when
  // channels * bits is a multiple of 8.
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) + Le(rate, 4) +
                    Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
  // The chunk states 3 bytes, and RIFF pads odd chunks with a byte that the size leaves out, so a
  // reader that skips just 3 misses the format chunk. The zero byte is built by count because a
  // "\0" literal would append nothing.
  std::string extra = list_chunk ? "LIST" + Le(3, 4) + "abc" + std::string(1, '\0') : "";
  std::string data =
      "data" + Le(claimed_bytes ? claimed_bytes : data_bytes, 4) + std::string(data_bytes, '\0');
  // The RIFF size counts from "WAVE" on and comes from the bytes really present, even when the
  // data chunk claims more.
  std::string body = "WAVE" + extra + fmt + data;
  return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Each test gets a new harness and folder, which lets tests compare the virtual clock with
// absolute values. dir is declared before h, so it is destroyed after it.
class Headless : public ::testing::Test {
 protected:
  Headless() { h.App().title = "Brindock"; }
  testing_support::TempDir dir;
  fixture::Harness h{fixture::Harness::Files::kNone};
};

TEST_F(Headless, SoundsLastAsLongAsTheirDataAndNeverFail) {
  const struct {
    std::string name;
    std::string bytes;  // empty: no file at all
    // Data bytes divided by bytes per second: 44100 / (44100 * 4) is 250 ms. The short file counts
    // the 800 bytes it holds, giving 100 ms, not the 80000 it claims.
    int ms;
  } cases[] = {
      {"22050 Hz mono 8 bit", Wav(22050, 1, 8, 11025), 500},
      {"44100 Hz stereo 16 bit", Wav(44100, 2, 16, 44100 * 4 / 4), 250},
      {"chunk before the format", Wav(11025, 1, 16, 22050, 0, true), 1000},
      {"data shorter than claimed", Wav(8000, 1, 8, 800, 80000), 100},
      {"not a WAV", "RIFF....AVI junk", 0},
      {"empty", std::string(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.Backend().sounds.clear();
    // The clock runs on from case to case, so only the difference belongs to this sound.
    const std::uint64_t before = h.Backend().now_ms;
    // The case name, not the empty bytes, selects the path that was never written; the other cases
    // overwrite one file.
    const std::string path =
        c.name == "empty" ? dir / "Sonidos\\none.wav" : dir.Write("s.wav", c.bytes);
    platform::PlaySound(path);
    // An unreadable or absent file is still recorded, with a duration of 0.
    ASSERT_EQ(h.Backend().sounds.size(), 1u);
    EXPECT_EQ(h.Backend().sounds[0].duration_ms, c.ms);
    EXPECT_EQ(h.Backend().now_ms - before, static_cast<std::uint64_t>(c.ms));
  }
}

// The request differs from the file in case and separator, yet the record must hold the path as it
// is on disk.
TEST_F(Headless, SoundPathsAreResolvedLikeOtherStorePaths) {
  const std::string native = dir.Write("SONIDOS/CASQUI.WAV", Wav(1000, 1, 8, 100));
  platform::PlaySound(dir / "Sonidos\\casqui.wav");
  ASSERT_EQ(h.Backend().sounds.size(), 1u);
  EXPECT_EQ(h.Backend().sounds[0].path, native);
  EXPECT_EQ(h.Backend().sounds[0].duration_ms, 100);
}

TEST_F(Headless, SleepAdvancesTheVirtualClockAndShowsWhatWasDrawn) {
  auto form = platform::MakeForm<platform::Form>();
  form->SetClientSize(4, 4);
  form->Show();
  // Drawn after Show and never presented explicitly, so the pixel can reach the last frame only
  // through Sleep.
  form->GetCanvas().SetPixel(1, 1, platform::clWhite);
  platform::Sleep(500);
  platform::Sleep(100);
  EXPECT_EQ(h.Backend().now_ms, 600u);
  EXPECT_EQ(h.Backend().sleeps, (std::vector<int>{500, 100}));
  const platform::Surface* frame = h.Backend().LastFrame(*form);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->At(1, 1), platform::clWhite);
  EXPECT_EQ(frame->At(0, 0), form->color);
}

TEST_F(Headless, MessageBoxesCarryTheirKindAndCaption) {
  platform::MessageDlgError("You must run ZORBALIN.EXE to enter Brindock.");
  platform::ShowMessage("Internal error: Wrong command \"Z\"");
  ASSERT_EQ(h.Backend().boxes.size(), 2u);
  EXPECT_EQ(h.Backend().boxes[0].kind, MessageKind::Error);
  EXPECT_EQ(h.Backend().boxes[0].caption, "Error");
  EXPECT_EQ(h.Backend().boxes[0].text, "You must run ZORBALIN.EXE to enter Brindock.");
  EXPECT_EQ(h.Backend().boxes[1].kind, MessageKind::Plain);
  // A plain box takes the application title set in the fixture, while the error box has its own
  // caption.
  EXPECT_EQ(h.Backend().boxes[1].caption, "Brindock");
}

TEST_F(Headless, ShowCursorCountsLikeWindows) {
  // The cursor is visible while the count is at least 0. After two hides, one show reaches only -1
  // and it stays hidden; the extra show to 1 lets the next hide stop at 0, still visible.
  const struct {
    bool show;
    int count;
    bool visible;
  } steps[] = {{false, -1, false}, {false, -2, false}, {true, -1, false},
               {true, 0, true},    {true, 1, true},    {false, 0, true}};
  for (const auto& s : steps) {
    EXPECT_EQ(platform::ShowCursor(s.show), s.count);
    EXPECT_EQ(h.Backend().cursor_visible, s.visible) << "at count " << s.count;
  }
}

TEST_F(Headless, ScreenCursorIsRecordedAndForwarded) {
  EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
  platform::SetScreenCursor(platform::crHandPoint);
  platform::SetScreenCursor(platform::crDefault);
  EXPECT_EQ(platform::ScreenCursor(), platform::crDefault);
  EXPECT_EQ(h.Backend().cursors, (std::vector<int>{platform::crHandPoint, platform::crDefault}));
}

TEST_F(Headless, AnIdleRunClosesTheActiveFormAndAStubbornOneIsQuit) {
  struct Stubborn : platform::Form {
    int closes = 0;
    void FormClose(platform::CloseAction& action) override {
      ++closes;
      // Refuses the close, so Run can end only by terminating the application.
      action = platform::CloseAction::None;
    }
  };
  Stubborn& main = h.App().CreateForm<Stubborn>();
  main.Show();
  h.App().Run();  // must end although the form never closes
  EXPECT_TRUE(h.App().Terminated());
  EXPECT_GT(main.closes, 0);
  EXPECT_TRUE(main.Visible());
}

TEST_F(Headless, FramesAreKeptPerFormUnlessTurnedOff) {
  auto a = platform::MakeForm<platform::Form>();
  auto b = platform::MakeForm<platform::Form>();
  a->SetClientSize(2, 2);
  b->SetClientSize(3, 1);
  a->Show();
  b->Show();
  a->GetCanvas().SetPixel(0, 0, platform::clWhite);
  a->PresentFrame();
  b->PresentFrame();
  ASSERT_NE(h.Backend().LastFrame(*a), nullptr);
  EXPECT_EQ(h.Backend().LastFrame(*a)->At(0, 0), platform::clWhite);
  // The different widths, 2 and 3, show that neither form's frame replaced the other's.
  EXPECT_EQ(h.Backend().LastFrame(*b)->width, 3);
  a->GetCanvas().SetPixel(0, 0, platform::clBlack);
  EXPECT_EQ(h.Backend().LastFrame(*a)->At(0, 0), platform::clWhite);  // a copy, not a view
  // With keeping off, a present is still counted but the stored frame stays, so the pixel reads
  // white although the canvas is now black.
  h.Backend().keep_frames = false;
  const int before = h.Backend().presents;
  a->PresentFrame();
  EXPECT_EQ(h.Backend().presents, before + 1);
  EXPECT_EQ(h.Backend().LastFrame(*a)->At(0, 0), platform::clWhite);
  // Destroying one form must leave the other's stored frame reachable.
  b.reset();
  EXPECT_EQ(h.Backend().LastFrame(*a)->width, 2);
}

TEST_F(Headless, ClipsAreDrawnScaledIntoTheirRectangleAndTakeTheirTime) {
  // Three 8 x 4 frames at 10 per second: red, green, then blue with a white left half.
  std::vector<platform::Surface> frames(3, platform::Surface(8, 4));
  const platform::Color solid[] = {platform::Rgb(255, 0, 0), platform::Rgb(0, 255, 0),
                                   platform::Rgb(0, 0, 255)};
  for (int i = 0; i < 3; ++i) frames[static_cast<size_t>(i)].pixels.assign(32, solid[i]);
  // The two halves differ so that the checks below can tell where each source column lands.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) frames[2].At(x, y) = platform::clWhite;
  }
  platform::ClipSettings settings;
  settings.width = 8;
  settings.height = 4;
  settings.frames_per_second = 10;
  const std::string path = dir / "intro.anm";
  platform::WriteClip(path, settings, frames);

  auto form = platform::MakeForm<platform::Form>();
  form->SetClientSize(40, 20);
  form->color = platform::clBlack;
  form->GetCanvas().brush_color = platform::clBlack;
  // Gives the canvas a known black, so a clip pixel outside its rectangle would show.
  form->GetCanvas().FillRect({0, 0, 40, 20});
  form->Show();
  platform::ClipDecoder clip(path);
  // The rectangle is left, top, right, bottom with the last two exclusive: 16 x 8 pixels, ending
  // at (19, 9).
  h.Backend().PlayClip(*form, {4, 2, 20, 10}, clip);

  ASSERT_EQ(h.Backend().clips.size(), 1u);
  const auto& record = h.Backend().clips[0];
  EXPECT_EQ(record.path, path);
  EXPECT_EQ(record.rect, (platform::Rect{4, 2, 20, 10}));
  EXPECT_EQ(record.frames, 3);
  EXPECT_EQ(record.duration_ms, 300);
  EXPECT_EQ(h.Backend().now_ms, 300u);
  // The last frame stays, doubled to 16 x 8 at (4, 2); nothing outside the rectangle changes.
  const platform::Canvas& c = form->GetCanvas();
  // Source columns 0 to 3 cover x 4 to 11 and columns 4 to 7 cover x 12 to 19, so the colour
  // changes between 11 and 12.
  EXPECT_EQ(c.Pixel(4, 2), platform::clWhite);
  EXPECT_EQ(c.Pixel(11, 9), platform::clWhite);
  EXPECT_EQ(c.Pixel(12, 2), platform::Rgb(0, 0, 255));
  EXPECT_EQ(c.Pixel(19, 9), platform::Rgb(0, 0, 255));
  EXPECT_EQ(c.Pixel(20, 9), platform::clBlack);
  EXPECT_EQ(c.Pixel(3, 2), platform::clBlack);
  EXPECT_EQ(c.Pixel(4, 10), platform::clBlack);
  // The test never presents the form itself, so this frame comes from PlayClip.
  EXPECT_EQ(h.Backend().LastFrame(*form)->At(19, 9), platform::Rgb(0, 0, 255));
}

}  // namespace
