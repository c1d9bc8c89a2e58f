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
#include "wav_fixtures.h"

namespace {

using media_test::TempDir;
using Clock = std::chrono::steady_clock;

using wav_test::Ima;
using wav_test::MsAdpcm;
using wav_test::Pcm16;
using wav_test::Pcm8;
using wav_test::Riff;
using wav_test::Wav;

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
