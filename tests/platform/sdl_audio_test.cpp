// The sound output plays WAV files of the common encodings to their end (the dummy audio
// driver plays in real time), and skips what it cannot play without waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "media_fixtures.h"
#include "platform/sdl/sdl_audio.h"

namespace {

using media_test::TempDir;
using Clock = std::chrono::steady_clock;

struct Bytes {
  std::vector<char> data;
  void U8(int v) { data.push_back(static_cast<char>(v & 0xFF)); }
  void U16(int v) { U8(v), U8(v >> 8); }
  void U32(std::uint32_t v) { U16(static_cast<int>(v & 0xFFFF)), U16(static_cast<int>(v >> 16)); }
  void Tag(const char* t) { data.insert(data.end(), t, t + 4); }
  void Add(const Bytes& b) { data.insert(data.end(), b.data.begin(), b.data.end()); }
};

struct Wav {
  int format;  // 1 PCM, 2 MS ADPCM, 0x11 IMA ADPCM
  int channels;
  int rate;
  int bits;
  int block_align;
  Bytes fmt_extra;  // after the 16 common bytes (cbSize and what follows)
  Bytes data;
  std::uint32_t frames = 0;  // samples per channel
};

std::vector<char> Riff(const Wav& w) {
  Bytes fmt;
  fmt.U16(w.format);
  fmt.U16(w.channels);
  fmt.U32(w.rate);
  const double blocks_per_second =
      w.format == 1 ? w.rate
                    : double(w.rate) * w.data.data.size() / w.block_align / std::max(1u, w.frames);
  fmt.U32(static_cast<std::uint32_t>(blocks_per_second * w.block_align));  // bytes per second
  fmt.U16(w.block_align);
  fmt.U16(w.bits);
  fmt.Add(w.fmt_extra);
  Bytes body;
  body.Tag("WAVE");
  body.Tag("fmt ");
  body.U32(static_cast<std::uint32_t>(fmt.data.size()));
  body.Add(fmt);
  if (w.format != 1) {
    body.Tag("fact");
    body.U32(4);
    body.U32(w.frames);
  }
  body.Tag("data");
  body.U32(static_cast<std::uint32_t>(w.data.data.size()));
  body.Add(w.data);
  Bytes file;
  file.Tag("RIFF");
  file.U32(static_cast<std::uint32_t>(body.data.size()));
  file.Add(body);
  return file.data;
}

Wav Pcm16(double seconds, int channels, int rate) {
  Wav w{1, channels, rate, 16, 2 * channels, {}, {}};
  w.frames = static_cast<std::uint32_t>(seconds * rate);
  for (std::uint32_t i = 0; i < w.frames * channels; ++i) w.data.U16(i % 200 * 50);
  return w;
}

Wav Pcm8(double seconds, int channels, int rate) {
  Wav w{1, channels, rate, 8, channels, {}, {}};
  w.frames = static_cast<std::uint32_t>(seconds * rate);
  for (std::uint32_t i = 0; i < w.frames * channels; ++i) w.data.U8(128 + i % 40);
  return w;
}

// IMA ADPCM, mono, 256-byte blocks of 505 samples: a 4-byte header, then nibbles.
Wav Ima(double seconds, int rate) {
  const int per_block = 505;
  Wav w{0x11, 1, rate, 4, 256, {}, {}};
  w.fmt_extra.U16(2);
  w.fmt_extra.U16(per_block);
  const int blocks = static_cast<int>(seconds * rate / per_block + 0.5);
  for (int b = 0; b < blocks; ++b) {
    w.data.U16(0);  // first sample
    w.data.U8(20);  // step index
    w.data.U8(0);
    for (int i = 0; i < 252; ++i) w.data.U8((i % 2) ? 0x19 : 0x91);
  }
  w.frames = static_cast<std::uint32_t>(blocks * per_block);
  return w;
}

// Microsoft ADPCM, mono, 256-byte blocks of 500 samples with the standard coefficients.
Wav MsAdpcm(double seconds, int rate) {
  const int per_block = 500;
  Wav w{2, 1, rate, 4, 256, {}, {}};
  const int coef[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                          {240, 0}, {460, -208}, {392, -232}};
  w.fmt_extra.U16(32);
  w.fmt_extra.U16(per_block);
  w.fmt_extra.U16(7);
  for (const auto& c : coef) w.fmt_extra.U16(c[0]), w.fmt_extra.U16(c[1]);
  const int blocks = static_cast<int>(seconds * rate / per_block + 0.5);
  for (int b = 0; b < blocks; ++b) {
    w.data.U8(0);    // predictor
    w.data.U16(16);  // delta
    w.data.U16(0);   // sample 1
    w.data.U16(0);   // sample 2
    for (int i = 0; i < 249; ++i) w.data.U8(0x1F);
  }
  w.frames = static_cast<std::uint32_t>(blocks * per_block);
  return w;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  TempDir dir;
};

TEST_F(SdlAudioTest, PlaysEachEncodingToItsEnd) {
  struct Case {
    const char* name;
    Wav wav;
  };
  const Case cases[] = {
      {"pcm16-mono-22050", Pcm16(0.4, 1, 22050)}, {"pcm16-stereo-44100", Pcm16(0.4, 2, 44100)},
      {"pcm8-stereo-11025", Pcm8(0.4, 2, 11025)}, {"ima-adpcm", Ima(0.4, 22050)},
      {"ms-adpcm", MsAdpcm(0.4, 22050)},
  };
  platform::SdlAudio audio;
  ASSERT_TRUE(audio.Ready()) << "the dummy audio driver should open";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".wav");
    media_test::WriteBytes(path, Riff(c.wav));
    const double seconds = double(c.wav.frames) / c.wav.rate;

    std::vector<std::int16_t> samples;
    ASSERT_TRUE(platform::SdlAudio::LoadWav(path, samples));
    EXPECT_NEAR(double(samples.size()) / 2 / platform::SdlAudio::kRate, seconds, 0.01);

    int idle_calls = 0;
    const auto start = Clock::now();
    audio.PlayFile(path, [&] { ++idle_calls; });
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(took, seconds - 0.02);
    EXPECT_LE(took, seconds + 0.6);  // the tail of silence, two device buffers, a busy machine
    EXPECT_GT(idle_calls, 0);        // the window system is served while the sound plays
  }
}

// A click costs its sound: the device is given the sound's own frames and nothing after them,
// and the wait ends once they have played (the silence the device plays between sounds is not
// waited for).
TEST_F(SdlAudioTest, ASoundIsWaitedForUntilItsLastSampleAndNoLonger) {
  const Wav click = Pcm16(0.06, 2, 44100);
  media_test::WriteBytes(dir / "click.wav", Riff(click));
  platform::SdlAudio audio;
  ASSERT_TRUE(audio.Ready());
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const auto start = Clock::now();
    audio.PlayFile(dir / "click.wav", {});
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    // The dummy driver's thread catches up after a late wake-up by handing buffers out back to
    // back, so its clock may run a few milliseconds ahead of the wall clock.
    EXPECT_GE(took, 0.06 - 0.005);
    // Every frame of the sound has been handed out, and no padding was queued behind it.
    EXPECT_EQ(audio.FramesPlayed(), std::uint64_t(round) * click.frames);
  }
}

// A clip's sound is queued a piece at a time, a little ahead of the device, for as long as the
// clip lasts: every frame is played once, in time, and the wait ends with the last one.
TEST_F(SdlAudioTest, ASoundQueuedInPiecesPlaysWholeAndInTime) {
  platform::SdlAudio audio;
  ASSERT_TRUE(audio.Ready());
  constexpr int kRate = platform::SdlAudio::kRate;
  const std::uint64_t before = audio.FramesPlayed();
  const std::vector<std::int16_t> piece(2 * kRate / 50, 1000);  // 20 ms
  const int pieces = 40;                                        // 0.8 s
  const auto start = Clock::now();
  for (int i = 0; i < pieces; ++i) {
    // At most 0.1 s ahead of what the device has taken.
    while ((i * piece.size() / 2) - (audio.FramesPlayed() - before) > std::uint64_t(kRate / 10))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    audio.Queue(piece.data(), piece.size());
  }
  audio.WaitDrained({});
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(audio.FramesPlayed() - before, std::uint64_t(pieces) * piece.size() / 2);
  // The dummy device takes a buffer or two at once, so it may finish that much early.
  EXPECT_GE(took, 0.8 - 0.05);
  EXPECT_LT(took, 1.2);
}

TEST_F(SdlAudioTest, WhatCannotBePlayedReturnsAtOnce) {
  media_test::WriteBytes(dir / "garbage.wav", std::vector<char>(3000, 'g'));
  auto truncated = Riff(Pcm16(0.5, 1, 22050));
  truncated.resize(30);
  media_test::WriteBytes(dir / "truncated.wav", truncated);
  platform::SdlAudio audio;
  for (const char* name : {"missing.wav", "garbage.wav", "truncated.wav"}) {
    SCOPED_TRACE(name);
    const auto start = Clock::now();
    audio.PlayFile(dir / name, {});
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1);
  }
}

TEST_F(SdlAudioTest, NoDeviceMeansNoWait) {
  media_test::WriteBytes(dir / "s.wav", Riff(Pcm16(0.5, 1, 22050)));
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  const bool had = old != nullptr;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    platform::SdlAudio audio;
    const auto start = Clock::now();
    audio.PlayFile(dir / "s.wav", {});
    EXPECT_FALSE(audio.Ready());
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.2);
  }
  if (had)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
