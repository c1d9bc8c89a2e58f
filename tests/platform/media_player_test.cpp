// The media player on the headless backend: opening by store path, playing into the display
// rectangle of a form, modes, Wait and Notify.
#include <gtest/gtest.h>

#include <filesystem>

#include "media_fixtures.h"
#include "platform/base/errors.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/media_player.h"
#include "support/harness.h"

namespace {

using namespace media_test;
using platform::MediaMode;
using platform::MediaPlayer;

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "rooms");
    form = &harness.App().CreateForm<platform::Form>();
    form->color = kBackground;
    form->SetClientSize(640, 480);
    form->Show();
  }
  // The store writes paths the Windows way, in any case.
  std::string StorePath(const std::string& name) const {
    return dir.Path().string() + "\\ROOMS\\" + name;
  }

  static constexpr platform::Color kBackground = platform::Rgb(10, 20, 30);
  TempDir dir;
  fixture::Harness harness{fixture::Harness::Files::kNone};
  platform::Form* form = nullptr;
  MediaPlayer player;
};

TEST_F(MediaPlayerTest, PlaysIntoTheDisplayRectangleAndTakesTheClipsTime) {
  struct Case {
    const char* what;
    platform::ClipCodec codec;
    double sound_seconds;  // 0: none
    int expected_ms;
  };
  const Case cases[] = {
      {"pictures only", platform::ClipCodec::MsRle8, 0, 500},
      {"sound outlasts pictures", platform::ClipCodec::RawBgr24, 1.2, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTestClip(
        dir / "rooms/walk.anm", c.codec, 5,
        c.sound_seconds > 0 ? ConstantSound(c.sound_seconds, 300) : platform::ClipSound{});
    form->GetCanvas().brush_color = kBackground;
    form->GetCanvas().FillRect(platform::Rect{0, 0, 640, 480});
    player.file_name = StorePath("Walk.ANM");
    player.Open();
    EXPECT_EQ(player.Mode(), MediaMode::Stopped);
    player.display = form;
    player.display_rect = platform::RectXYWH(100, 80, 64, 48);  // the clip at twice its size
    player.wait = true;
    const auto before = harness.Backend().now_ms;
    player.Play();
    EXPECT_EQ(harness.Backend().now_ms - before, static_cast<std::uint64_t>(c.expected_ms));
    EXPECT_EQ(player.Mode(), MediaMode::Stopped);
    EXPECT_FALSE(player.wait);  // Wait applies to one command

    // The last frame stays: its top block, its green corner, its black bottom right.
    const platform::Surface& shown = *harness.Backend().LastFrame(*form);
    for (const platform::Surface* s : {&form->BackingSurface(), &shown}) {
      EXPECT_EQ(s->At(100, 80), kTops[4]);
      EXPECT_EQ(s->At(163, 103), kTops[4]);
      EXPECT_EQ(s->At(100, 127), kCorner);
      EXPECT_EQ(s->At(163, 127), kBottom);
      // Nothing outside the rectangle is touched.
      EXPECT_EQ(s->At(99, 80), kBackground);
      EXPECT_EQ(s->At(164, 100), kBackground);
      EXPECT_EQ(s->At(120, 128), kBackground);
      EXPECT_EQ(s->At(120, 79), kBackground);
    }
    player.Close();
    EXPECT_EQ(player.Mode(), MediaMode::NotReady);
  }
}

TEST_F(MediaPlayerTest, PlayingAgainStartsFromTheBeginning) {
  WriteTestClip(dir / "rooms/loop.anm", platform::ClipCodec::RawPal8, 3);
  player.file_name = StorePath("loop.anm");
  player.display = form;
  player.display_rect = platform::RectXYWH(0, 0, 640, 480);
  player.Open();
  player.Play();
  player.Play();
  const auto& clips = harness.Backend().clips;
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].frames, 3);
  EXPECT_EQ(clips[1].frames, 3);
}

TEST_F(MediaPlayerTest, ClipsThatCannotBeOpenedRaiseEMCIDeviceError) {
  std::vector<char> garbage(2000, 'x');
  WriteBytes(dir / "rooms/bad.anm", garbage);
  for (const char* name : {"missing.anm", "bad.anm"}) {
    SCOPED_TRACE(name);
    player.file_name = StorePath(name);
    EXPECT_THROW(player.Open(), platform::EMCIDeviceError);
    EXPECT_EQ(player.Mode(), MediaMode::NotReady);
    // Nothing is open, so Play fails too, and draws nothing.
    player.display = form;
    try {
      player.Play();
      ADD_FAILURE() << "played";
    } catch (const platform::EMCIDeviceError& e) {
      EXPECT_EQ(e.Message(), "No MCI device open");
    }
  }
  EXPECT_TRUE(harness.Backend().clips.empty());
}

// Notify asks one command to report its end; the report comes after the command, when the
// mode is already the final one, and the handler may ask again for the next command.
TEST_F(MediaPlayerTest, NotifyReportsOneCommandEach) {
  WriteTestClip(dir / "rooms/n.anm", platform::ClipCodec::RawBgr24, 2);
  std::vector<MediaMode> reports;
  bool ask_again = true;
  player.on_notify = [&] {
    reports.push_back(player.Mode());
    if (ask_again) player.notify = true;
  };
  player.file_name = StorePath("n.anm");
  player.display = form;

  player.Open();  // notify not set: no report
  EXPECT_TRUE(reports.empty());
  player.notify = true;
  player.wait = true;
  player.Play();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], MediaMode::Stopped);
  EXPECT_TRUE(player.notify);  // set again by the handler

  ask_again = false;
  player.Close();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], MediaMode::NotReady);
  EXPECT_FALSE(player.notify);

  player.Open();
  EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
