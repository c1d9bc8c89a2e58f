#pragma once
// WAV files of the encodings the store plays, written byte by byte for the sound tests.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace wav_test {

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

inline std::vector<char> Riff(const Wav& w) {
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

inline Wav Pcm16(double seconds, int channels, int rate) {
  Wav w{1, channels, rate, 16, 2 * channels, {}, {}};
  w.frames = static_cast<std::uint32_t>(seconds * rate);
  for (std::uint32_t i = 0; i < w.frames * channels; ++i) w.data.U16(i % 200 * 50);
  return w;
}

inline Wav Pcm8(double seconds, int channels, int rate) {
  Wav w{1, channels, rate, 8, channels, {}, {}};
  w.frames = static_cast<std::uint32_t>(seconds * rate);
  for (std::uint32_t i = 0; i < w.frames * channels; ++i) w.data.U8(128 + i % 40);
  return w;
}

// IMA ADPCM, mono, 256-byte blocks of 505 samples: a 4-byte header, then nibbles.
inline Wav Ima(double seconds, int rate) {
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
inline Wav MsAdpcm(double seconds, int rate) {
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

}  // namespace wav_test
