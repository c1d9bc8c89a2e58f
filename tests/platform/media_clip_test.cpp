// Clips written in each codec decode to the same pictures, times and sound; damaged clips
// raise EMCIDeviceError or end early, never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "media_fixtures.h"
#include "platform/base/errors.h"
#include "platform/clip_writer/clip_writer.h"
#include "platform/clips/clip_decoder.h"

namespace {

using namespace media_test;
using platform::ClipCodec;
using platform::ClipDecoder;

struct CodecCase {
  const char* name;
  ClipCodec codec;
  int tolerance;  // largest channel difference accepted on a solid block
};

const CodecCase kCodecs[] = {
    {"RawBgr24", ClipCodec::RawBgr24, 0}, {"RawPal8", ClipCodec::RawPal8, 0},
    {"MsRle8", ClipCodec::MsRle8, 0},     {"MsVideo1", ClipCodec::MsVideo1, 8},
    {"Cinepak", ClipCodec::Cinepak, 24},  {"Mjpeg", ClipCodec::Mjpeg, 24},
};

class ClipCodecTest : public ::testing::TestWithParam<std::tuple<CodecCase, bool>> {};

TEST_P(ClipCodecTest, DecodesPicturesTimesAndSound) {
  const auto& [c, with_sound] = GetParam();
  TempDir dir;
  const double sound_seconds = 0.8;  // longer than the 0.5 s of pictures
  platform::ClipSound sound;
  if (with_sound) sound = ConstantSound(sound_seconds, 1000);
  const int frames = 5;
  ClipDecoder clip(WriteTestClip(dir / "clip.avi", c.codec, frames, sound));

  EXPECT_EQ(clip.Width(), kWidth);
  EXPECT_EQ(clip.Height(), kHeight);
  EXPECT_NEAR(clip.DurationSeconds(), with_sound ? sound_seconds : 0.5, 0.02);

  ClipDecoder::Frame frame;
  int n = 0;
  while (clip.NextFrame(frame)) {
    ASSERT_LT(n, frames);
    EXPECT_NEAR(frame.time, n / double(kFps), 1e-6) << "frame " << n;
    ASSERT_EQ(frame.image.width, kWidth);
    ASSERT_EQ(frame.image.height, kHeight);
    // Centres of the three blocks: top, bottom-left, bottom-right.
    EXPECT_LE(ColorDistance(frame.image.At(24, 4), kTops[n]), c.tolerance) << "frame " << n;
    EXPECT_LE(ColorDistance(frame.image.At(6, 19), kCorner), c.tolerance) << "frame " << n;
    EXPECT_LE(ColorDistance(frame.image.At(26, 19), kBottom), c.tolerance) << "frame " << n;
    ++n;
  }
  EXPECT_EQ(n, frames);
  EXPECT_FALSE(clip.NextFrame(frame));  // stays at the end

  const auto audio = ReadAllSound(clip);
  if (!with_sound) {
    EXPECT_TRUE(audio.empty());
    return;
  }
  // Stereo at 44100 Hz; mono comes out at full level on both sides.
  EXPECT_NEAR(double(audio.size()) / 2 / 44100, sound_seconds, 0.01);
  const size_t mid = audio.size() / 4 * 2;
  EXPECT_NEAR(audio[mid], 1000, 20);
  EXPECT_NEAR(audio[mid + 1], 1000, 20);
}

INSTANTIATE_TEST_SUITE_P(Codecs, ClipCodecTest,
                         ::testing::Combine(::testing::ValuesIn(kCodecs), ::testing::Bool()),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) +
                                  (std::get<1>(case_info.param) ? "WithSound" : "Silent");
                         });

// Capture tools write a zero-size chunk for a dropped frame: the next picture keeps its own
// time, and an 8-bit clip whose first slot is empty still gets its palette.
TEST(ClipDecoder, DroppedFramesKeepTheirTimesAndThePalette) {
  for (ClipCodec codec : {ClipCodec::RawBgr24, ClipCodec::RawPal8, ClipCodec::MsRle8}) {
    SCOPED_TRACE(static_cast<int>(codec));
    TempDir dir;
    platform::ClipSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.frames_per_second = kFps;
    settings.codec = codec;
    settings.palette = kPalette;
    {
      platform::ClipWriter writer(dir / "gaps.avi", settings);
      writer.SkipFrame();
      writer.AddFrame(TestFrame(1));
      writer.SkipFrame();
      writer.SkipFrame();
      writer.AddFrame(TestFrame(4));
      writer.Finish();
    }
    ClipDecoder clip(dir / "gaps.avi");
    std::vector<double> times;
    ClipDecoder::Frame frame;
    while (clip.NextFrame(frame)) {
      times.push_back(frame.time);
      EXPECT_EQ(frame.image.At(6, 19), kCorner);
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.1, 1e-6);
    EXPECT_NEAR(times[1], 0.4, 1e-6);
  }
}

TEST(ClipDecoder, UnreadableClipsRaiseEMCIDeviceError) {
  TempDir dir;
  WriteBytes(dir / "empty.anm", {});
  std::vector<char> garbage(4000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7 % 251);
  WriteBytes(dir / "garbage.anm", garbage);
  const std::string text = "this is not a clip\r\n";
  WriteBytes(dir / "text.anm", std::vector<char>(text.begin(), text.end()));
  std::filesystem::create_directory(dir / "folder.anm");
  for (const char* name : {"missing.anm", "empty.anm", "garbage.anm", "text.anm", "folder.anm"}) {
    SCOPED_TRACE(name);
    try {
      ClipDecoder clip(dir / name);
      ADD_FAILURE() << "opened";
    } catch (const platform::EMCIDeviceError& e) {
      EXPECT_EQ(e.ClassName(), "EMCIDeviceError");
      EXPECT_NE(e.Message().find(dir / name), std::string::npos) << e.Message();
    }
  }
}

// A clip cut off anywhere either cannot be opened or plays up to the cut.
TEST(ClipDecoder, TruncatedClipEndsWhereItBreaks) {
  TempDir dir;
  const int frames = 20;
  const auto whole =
      ReadBytes(WriteTestClip(dir / "whole.avi", ClipCodec::MsRle8, frames, ConstantSound(2, 500)));
  int opened = 0;
  for (int percent = 5; percent < 100; percent += 7) {
    SCOPED_TRACE(percent);
    std::vector<char> part(whole.begin(), whole.begin() + whole.size() * percent / 100);
    WriteBytes(dir / "cut.avi", part);
    try {
      ClipDecoder clip(dir / "cut.avi");
      ++opened;
      ClipDecoder::Frame frame;
      int n = 0;
      while (clip.NextFrame(frame)) ++n;
      EXPECT_GE(n, 1);
      EXPECT_LE(n, frames);
      if (percent < 50) {
        EXPECT_LT(n, frames);
      }
      EXPECT_LE(ReadAllSound(clip).size(), 2u * 2 * 44100);
    } catch (const platform::EMCIDeviceError&) {
    }
  }
  EXPECT_GT(opened, 5);  // most cuts still play their beginning
}

// A damaged header that claims one sample a second would make the short track last for days:
// such a track is not played, and the pictures still are.
TEST(ClipDecoder, SoundWithAnAbsurdRateIsLeftOut) {
  TempDir dir;
  auto bytes =
      ReadBytes(WriteTestClip(dir / "clip.avi", ClipCodec::RawBgr24, 5, ConstantSound(0.5, 700)));
  // The second stream format chunk is the sound's WAVEFORMATEX: tag, channels, rate.
  const std::string tag = "strf";
  auto first = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  ASSERT_NE(first, bytes.end());
  auto second = std::search(first + 4, bytes.end(), tag.begin(), tag.end());
  ASSERT_NE(second, bytes.end());
  const size_t rate_at = static_cast<size_t>(second - bytes.begin()) + 8 + 4;
  ASSERT_EQ(static_cast<unsigned char>(bytes[rate_at]) |
                static_cast<unsigned char>(bytes[rate_at + 1]) << 8,
            22050);
  bytes[rate_at] = 1;
  bytes[rate_at + 1] = 0;
  WriteBytes(dir / "damaged.avi", bytes);

  ClipDecoder clip(dir / "damaged.avi");
  EXPECT_TRUE(ReadAllSound(clip).empty());
  EXPECT_NEAR(clip.DurationSeconds(), 0.5, 0.02);
  ClipDecoder::Frame frame;
  int n = 0;
  while (clip.NextFrame(frame)) ++n;
  EXPECT_EQ(n, 5);
}

// The video stream's frame duration in an AVI file: the stream header's scale and rate
// (seconds per frame = scale / rate).
void SetFrameDuration(std::vector<char>& bytes, std::uint32_t scale, std::uint32_t rate) {
  const std::string tag = "strh";
  auto strh = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
  ASSERT_NE(strh, bytes.end());
  const size_t data = static_cast<size_t>(strh - bytes.begin()) + 8;
  ASSERT_EQ(std::string(bytes.begin() + data, bytes.begin() + data + 4), "vids");
  for (int i = 0; i < 4; ++i) {
    bytes[data + 20 + i] = static_cast<char>(scale >> (8 * i));
    bytes[data + 24 + i] = static_cast<char>(rate >> (8 * i));
  }
}

// A frame that lasts for days would block the store until it is killed: a clip with a frame
// longer than 10 s or a length over one hour is refused when it opens.
TEST(ClipDecoder, ClipsWithEndlessFramesOrOverAnHourAreRefused) {
  TempDir dir;
  const auto few = ReadBytes(WriteTestClip(dir / "few.avi", ClipCodec::RawBgr24, 3));
  const auto many = ReadBytes(WriteTestClip(dir / "many.avi", ClipCodec::RawBgr24, 401));
  struct Case {
    const char* name;
    const std::vector<char>* clip;
    std::uint32_t scale, rate;
    bool refused;
  };
  const Case cases[] = {
      {"one frame per 100,000 s", &few, 100000, 1, true},
      {"11 s frames", &few, 11, 1, true},
      {"10.5 s frames", &few, 21, 2, true},
      {"10 s frames", &few, 10, 1, false},
      {"401 frames of 9 s: over an hour", &many, 9, 1, true},
      {"401 frames of 8 s: 53 minutes", &many, 8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> bytes = *c.clip;
    SetFrameDuration(bytes, c.scale, c.rate);
    WriteBytes(dir / "slow.avi", bytes);
    if (!c.refused) {
      ClipDecoder clip(dir / "slow.avi");
      ClipDecoder::Frame frame;
      ASSERT_TRUE(clip.NextFrame(frame));
      ASSERT_TRUE(clip.NextFrame(frame));
      EXPECT_NEAR(frame.time, double(c.scale) / c.rate, 1e-6);
      continue;
    }
    try {
      ClipDecoder clip(dir / "slow.avi");
      ADD_FAILURE() << "opened";
    } catch (const platform::EMCIDeviceError& e) {
      EXPECT_NE(e.Message().find(dir / "slow.avi"), std::string::npos) << e.Message();
    }
  }
}

TEST(ClipWriter, SameInputGivesSameBytes) {
  for (const CodecCase& c : kCodecs) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteTestClip(dir / "a.avi", c.codec, 3, ConstantSound(0.3, 200));
    WriteTestClip(dir / "b.avi", c.codec, 3, ConstantSound(0.3, 200));
    EXPECT_EQ(ReadBytes(dir / "a.avi"), ReadBytes(dir / "b.avi"));
  }
}

TEST(ClipWriter, RefusesSettingsItCannotWrite) {
  TempDir dir;
  struct Case {
    const char* what;
    platform::ClipSettings settings;
  };
  auto base = [] {
    platform::ClipSettings s;
    s.width = kWidth;
    s.height = kHeight;
    return s;
  };
  std::vector<Case> cases;
  cases.push_back({"no width", base()});
  cases.back().settings.width = 0;
  cases.push_back({"no rate", base()});
  cases.back().settings.frames_per_second = 0;
  cases.push_back({"cinepak odd size", base()});
  cases.back().settings.codec = ClipCodec::Cinepak;
  cases.back().settings.width = 30;
  cases.push_back({"big palette", base()});
  cases.back().settings.codec = ClipCodec::RawPal8;
  cases.back().settings.palette.assign(300, platform::clBlack);
  cases.push_back({"three channels", base()});
  cases.back().settings.sound.channels = 3;
  cases.back().settings.sound.samples.assign(300, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(platform::ClipWriter(dir / "x.avi", c.settings), platform::Error);
  }
  // A frame of another size, and a folder that does not exist.
  platform::ClipWriter writer(dir / "ok.avi", base());
  EXPECT_THROW(writer.AddFrame(platform::Surface(kWidth + 1, kHeight)), platform::Error);
  EXPECT_THROW(platform::ClipWriter(dir / "no/such/dir.avi", base()), platform::Error);
}

}  // namespace
