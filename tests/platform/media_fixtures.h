#pragma once
// Small clips and sounds written by the media tests themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clip_writer/clip_writer.h"
#include "platform/pictures/geometry.h"
#include "platform/pictures/surface.h"
#include "support/temp_dir.h"

namespace media_test {

namespace fs = std::filesystem;

using TempDir = testing_support::TempDir;

constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kFps = 10;

// Colours of the top half, one per frame in turn; all in kPalette.
inline const std::vector<platform::Color> kTops = {
    platform::Rgb(255, 0, 0), platform::Rgb(0, 0, 255), platform::Rgb(255, 255, 0),
    platform::Rgb(255, 255, 255), platform::Rgb(0, 255, 255)};
inline const platform::Color kBottom = platform::Rgb(0, 0, 0);
inline const platform::Color kCorner = platform::Rgb(0, 255, 0);  // bottom-left quarter
inline const std::vector<platform::Color> kPalette = {
    platform::Rgb(255, 0, 0),     platform::Rgb(0, 0, 255),   platform::Rgb(255, 255, 0),
    platform::Rgb(255, 255, 255), platform::Rgb(0, 255, 255), platform::Rgb(0, 0, 0),
    platform::Rgb(0, 255, 0)};

// Frame i: the top half in kTops[i % 5], the bottom half black with a green bottom-left
// quarter, so that order, colour and orientation all show.
inline platform::Surface TestFrame(int i) {
  platform::Surface s(kWidth, kHeight, kBottom);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (y < kHeight / 2)
        s.At(x, y) = kTops[i % kTops.size()];
      else if (x < kWidth / 2)
        s.At(x, y) = kCorner;
    }
  return s;
}

// Mono 16-bit PCM holding one value.
inline platform::ClipSound ConstantSound(double seconds, std::int16_t value, int rate = 22050) {
  platform::ClipSound sound;
  sound.sample_rate = rate;
  sound.channels = 1;
  sound.samples.assign(static_cast<size_t>(seconds * rate), value);
  return sound;
}

inline std::string WriteTestClip(const std::string& path, platform::ClipCodec codec, int frames,
                                 const platform::ClipSound& sound = {}) {
  platform::ClipSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.frames_per_second = kFps;
  settings.codec = codec;
  settings.palette = kPalette;
  settings.sound = sound;
  platform::ClipWriter writer(path, settings);
  for (int i = 0; i < frames; ++i) writer.AddFrame(TestFrame(i));
  writer.Finish();
  return path;
}

// The whole sound track of a short clip, read in pieces as a player reads it.
template <typename Clip>
std::vector<std::int16_t> ReadAllSound(Clip& clip) {
  std::vector<std::int16_t> all;
  std::int16_t piece[3000];
  while (const size_t n = clip.ReadAudio(piece, 3000)) all.insert(all.end(), piece, piece + n);
  return all;
}

inline int ColorDistance(platform::Color a, platform::Color b) {
  return std::max({std::abs(int(platform::RedOf(a)) - int(platform::RedOf(b))),
                   std::abs(int(platform::GreenOf(a)) - int(platform::GreenOf(b))),
                   std::abs(int(platform::BlueOf(a)) - int(platform::BlueOf(b)))});
}

inline std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace media_test
