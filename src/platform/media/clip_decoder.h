#pragma once
// Decoding of AVI clips with FFmpeg: video frames as 32-bit pixels with their times, and the
// sound track as 16-bit stereo 44100 Hz samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

class ClipDecoder {
 public:
  // Opens the clip (native path). Raises EMCIDeviceError when it cannot be opened or has no
  // decodable video stream.
  explicit ClipDecoder(const std::string& native_path);
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  const std::string& Path() const;  // the native path it was opened from
  int Width() const;
  int Height() const;
  double DurationSeconds() const;  // the longer of video and sound

  struct Frame {
    double time = 0;  // seconds from the start
    Surface image;    // Width() x Height()
  };
  // The next video frame; false at the end (or where the clip breaks off).
  bool NextFrame(Frame& frame);
  // All of the sound track, interleaved stereo S16 at 44100 Hz (empty when there is none).
  const std::vector<std::int16_t>& Audio();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
