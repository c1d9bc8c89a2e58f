#pragma once
// Writes small AVI clips: video frames at a fixed rate in one of the old AVI codecs, with an
// optional 16-bit PCM sound track. Used by the tests and by the sample-store generator; the
// output is the same byte for byte on every run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/surface.h"

namespace platform {

enum class ClipCodec {
  RawBgr24,  // uncompressed 24-bit
  RawPal8,   // uncompressed 8-bit with a palette
  MsRle8,    // Microsoft RLE, 8-bit with a palette
  MsVideo1,  // Microsoft Video 1 (15-bit colour, lossy)
  Cinepak,   // Cinepak (lossy; width and height must be multiples of 4)
  Mjpeg,     // Motion JPEG (lossy)
};

struct ClipSound {
  int sample_rate = 22050;
  int channels = 1;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved
};

struct ClipSettings {
  int width = 0;
  int height = 0;
  int frames_per_second = 15;
  ClipCodec codec = ClipCodec::RawBgr24;
  // For the 8-bit codecs: at most 256 colours. Pixels are mapped to the nearest entry.
  // Empty: a fixed 6x6x6 colour cube plus a grey ramp.
  std::vector<Color> palette;
  // The sound track, written when it holds samples. It may be longer than the video.
  ClipSound sound;
};

class ClipWriter {
 public:
  // Creates the file (native path). Raises platform::Error when the file cannot be created or
  // the settings are not usable (size, rate, codec limits, palette).
  ClipWriter(const std::string& native_path, ClipSettings settings);
  ~ClipWriter();  // finishes the file when Finish was not called (errors are then swallowed)
  ClipWriter(const ClipWriter&) = delete;
  ClipWriter& operator=(const ClipWriter&) = delete;

  // Adds the next frame (its size must be the clip's size).
  void AddFrame(const Surface& frame);
  // Leaves the next frame slot empty: a zero-size chunk, as capture tools write for a dropped
  // frame. Players keep the previous picture for that time.
  void SkipFrame();
  // Writes the sound track and the index and closes the file.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes a whole clip at once.
void WriteClip(const std::string& native_path, const ClipSettings& settings,
               const std::vector<Surface>& frames);

}  // namespace platform
