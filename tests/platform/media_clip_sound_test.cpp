// What a clip file may hold: the AVI reader and the store's own codecs only, whichever FFmpeg
// the media module links. Sound tracks of any length are read in pieces with little held, and
// the clip limits hold for the sound as for the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "platform/base/errors.h"
#include "platform/clips/clip_decoder.h"
#include "support/foreign_clip.h"

namespace {

using fixture::ForeignClip;
using media_test::TempDir;
using platform::ClipDecoder;

ForeignClip Clip(const std::string& container, const std::string& video,
                 const std::string& sound = {}, int rate = 22050, double seconds = 1) {
  ForeignClip c;
  c.container = container;
  c.video_encoder = video;
  c.sound_encoder = sound;
  c.sound_rate = rate;
  c.sound_seconds = sound.empty() ? 0 : seconds;
  return c;
}

void ExpectRefused(const std::string& path, const std::string& why) {
  try {
    ClipDecoder clip(path);
    ADD_FAILURE() << "opened";
  } catch (const platform::EMCIDeviceError& e) {
    EXPECT_EQ(e.ClassName(), "EMCIDeviceError");
    EXPECT_EQ(e.Message().rfind("Cannot play the clip " + path + ": ", 0), 0u) << e.Message();
    EXPECT_NE(e.Message().find(why), std::string::npos) << e.Message();
  }
}

TEST(ClipDecoder, OtherContainersAndCodecsAreRefused) {
  const struct {
    const char* name;
    ForeignClip clip;
    const char* why;
  } cases[] = {
      {"MP4", Clip("mp4", "mpeg4"), "not a video clip that can be read"},
      {"Matroska", Clip("matroska", "mpeg4", "pcm_s16le"), "not a video clip that can be read"},
      {"AVI with FFV1 pictures", Clip("avi", "ffv1"), "picture codec ffv1 is not one the store"},
      {"AVI with AAC sound", Clip("avi", "mpeg4", "aac"), "sound codec aac is not one the store"},
      {"AVI with FLAC sound", Clip("avi", "mpeg4", "flac"), "sound codec flac is not one the"},
      {"AVI with AC-3 sound", Clip("avi", "mpeg4", "ac3", 48000), "sound codec ac3 is not one"},
      {"AVI with H.264 pictures", Clip("avi", "libx264"), "picture codec h264 is not one"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "clip.anm";
    fixture::WriteForeignClip(path, c.clip);
    ExpectRefused(path, c.why);
  }
}

// The list is not too narrow: what old AVI clips hold still plays, pictures and sound.
TEST(ClipDecoder, TheStoresCodecsPlayFromAnyFfmpeg) {
  const struct {
    const char* name;
    ForeignClip clip;
  } cases[] = {
      {"MPEG-4 part 2 with MP3", Clip("avi", "mpeg4", "libmp3lame", 22050)},
      {"MS MPEG-4 v3 with MP2", Clip("avi", "msmpeg4", "mp2", 22050)},
      {"MS MPEG-4 v2 with IMA ADPCM", Clip("avi", "msmpeg4v2", "adpcm_ima_wav", 11025)},
      {"MJPEG with MS ADPCM", Clip("avi", "mjpeg", "adpcm_ms", 11025)},
      {"MS Video 1 with A-law", Clip("avi", "msvideo1", "pcm_alaw", 8000)},
      {"Cinepak with mu-law", Clip("avi", "cinepak", "pcm_mulaw", 8000)},
      {"raw pictures with 8-bit PCM", Clip("avi", "rawvideo", "pcm_u8", 11025)},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "clip.anm";
    fixture::WriteForeignClip(path, c.clip);
    ClipDecoder clip(path);
    ClipDecoder::Frame frame;
    int frames = 0;
    while (clip.NextFrame(frame)) ++frames;
    EXPECT_EQ(frames, c.clip.frames);
    const auto sound = media_test::ReadAllSound(clip);
    EXPECT_NEAR(double(sound.size()) / 2 / 44100, 1.0, 0.15);  // the last block is padded
    EXPECT_NEAR(clip.DurationSeconds(), double(sound.size()) / 2 / 44100, 0.01);
  }
}

// Two pictures and half an hour of sound in a small file: the sound is decoded as it is read,
// and what the decoder holds stays small from the first piece to the last.
TEST(ClipDecoder, LongSoundTracksAreReadWithLittleHeld) {
  const struct {
    const char* name;
    const char* encoder;
    int rate;
    double seconds;
    long bit_rate;
    double fps;  // the pictures' rate
  } cases[] = {
      {"29.8 min of IMA ADPCM at 1000 Hz", "adpcm_ima_wav", 1000, 1788, 0, 10},
      {"4 min of MP3 at 8000 Hz", "libmp3lame", 8000, 240, 8000, 10},
  };
  constexpr std::size_t kHeldBound = 1 << 20;  // the whole track would be 150 times this
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForeignClip spec = Clip("avi", "mpeg4", c.encoder, c.rate, c.seconds);
    spec.frames = 2;
    spec.sound_bit_rate = c.bit_rate;
    const std::string path = dir / "long.anm";
    fixture::WriteForeignClip(path, spec);
    ClipDecoder clip(path);
    EXPECT_NEAR(clip.DurationSeconds(), c.seconds, 2.5);  // the last block is padded
    std::vector<std::int16_t> piece(8192);
    std::uint64_t frames = 0;
    std::size_t most_held = clip.AudioBytesHeld();
    while (const std::size_t n = clip.ReadAudio(piece.data(), piece.size())) {
      ASSERT_EQ(n % 2, 0u);
      frames += n / 2;
      most_held = std::max(most_held, clip.AudioBytesHeld());
    }
    EXPECT_LE(most_held, kHeldBound);
    EXPECT_NEAR(double(frames) / 44100, c.seconds, 2.5);
    EXPECT_EQ(clip.ReadAudio(piece.data(), piece.size()), 0u);  // stays at the end
  }
}

// A sound over an hour would hold the store as long as pictures over an hour; a sound block
// over 10 s is refused as a picture that lasts as long.
TEST(ClipDecoder, SoundOverAnHourOrWithBlocksOver10sIsRefused) {
  const struct {
    const char* name;
    const char* encoder;
    double seconds;
    int block;
    const char* refused;  // null: plays
  } cases[] = {
      {"61 min of sound", "adpcm_ima_wav", 61 * 60, 0, "the sound is longer than one hour"},
      {"59 min of sound", "adpcm_ima_wav", 59 * 60, 0, nullptr},
      {"blocks of 11 s", "pcm_u8", 33, 11000, "a sound block lasts longer than 10 seconds"},
      {"blocks of 9 s", "pcm_u8", 27, 9000, nullptr},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForeignClip spec = Clip("avi", "mpeg4", c.encoder, 1000, c.seconds);
    spec.sound_block = c.block;
    const std::string path = dir / "clip.anm";
    fixture::WriteForeignClip(path, spec);
    if (c.refused) {
      ExpectRefused(path, c.refused);
      continue;
    }
    ClipDecoder clip(path);
    EXPECT_NEAR(clip.DurationSeconds(), c.seconds, 2.5);
    std::int16_t piece[2];
    EXPECT_EQ(clip.ReadAudio(piece, 2), 2u);
  }
}

}  // namespace
