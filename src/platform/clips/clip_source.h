#pragma once
// What a decoded clip offers, between the program and the media module that decodes it
// (FFmpeg, loaded with the first clip: see clip_decoder.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/surface.h"

namespace platform {

// The rate of a clip's sound as ReadAudio gives it (interleaved stereo, signed 16-bit): the
// sound output plays at it, so a clip's sound is queued as it comes.
inline constexpr int kClipSoundRate = 44100;

struct ClipFrame {
  double time = 0;  // seconds from the start
  Surface image;    // the clip's width x height
};

class ClipSource {
 public:
  virtual ~ClipSource() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double DurationSeconds() const = 0;
  virtual bool NextFrame(ClipFrame& frame) = 0;
  // The sound track in order, interleaved stereo S16 at kClipSoundRate: up to MAX samples (whole
  // stereo frames) into OUT, following those read before; 0 at its end or with no sound.
  virtual std::size_t ReadAudio(std::int16_t* out, std::size_t max) = 0;
  // Bytes of sound held between reads (decoded or resampled, not read yet): bounded whatever
  // the clip's length.
  virtual std::size_t AudioBytesHeld() const = 0;
};

// The module's one entry point: opens the clip at NATIVE_PATH, or returns null and sets
// ERROR to the text of the clip error. Never throws.
using OpenClipFunction = ClipSource* (*)(const char* native_path, std::string* error);
inline constexpr const char* kOpenClipSymbol = "brindock_open_clip";

// The module also exports this symbol: a zero-terminated text naming the interface it was built
// for. BRINDOCK_CLIP_INTERFACE is made by the build from this header and the headers it includes,
// so a module built from another version of them is refused before any of its code is called.
inline constexpr const char* kInterfaceStampSymbol = "brindock_media_interface";

}  // namespace platform
