#pragma once
// Decoding of AVI clips: video frames as 32-bit pixels with their times, and the sound track
// as 16-bit stereo 44100 Hz samples, read in pieces as it plays. The decoding itself (FFmpeg,
// with the libraries it pulls in) is a module of its own, brindock_media.so, loaded when the
// first clip opens: a run that plays no clip never pays for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clips/clip_source.h"

namespace platform {

class ClipDecoder {
 public:
  // Opens the clip (native path). Raises EMCIDeviceError when it cannot be opened, has no
  // decodable video stream, or when the media module cannot be loaded.
  explicit ClipDecoder(const std::string& native_path);
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  const std::string& Path() const { return path_; }  // the native path it was opened from
  int Width() const { return source_->Width(); }
  int Height() const { return source_->Height(); }
  double DurationSeconds() const { return source_->DurationSeconds(); }  // video or sound

  using Frame = ClipFrame;
  // The next video frame; false at the end (or where the clip breaks off).
  bool NextFrame(Frame& frame) { return source_->NextFrame(frame); }
  // The sound track read in pieces, interleaved stereo S16 at 44100 Hz (see ClipSource).
  std::size_t ReadAudio(std::int16_t* out, std::size_t max) { return source_->ReadAudio(out, max); }
  std::size_t AudioBytesHeld() const { return source_->AudioBytesHeld(); }

  // Where the media module is looked for, in order, from where the program runs (nothing of the
  // build or install folders is compiled in): the file BRINDOCK_MEDIA_MODULE names, alone, when
  // that variable is set; else brindock_media.so beside the running program (a build folder, a
  // copy beside a game's data), then ../lib/brindock/ from the program's folder (an install
  // under any prefix). The first that exists is the one loaded.
  static std::vector<std::string> ModulePlaces();

  // Loads the media module FILE (kept loaded for the rest of the run) and returns its clip
  // opener. Raises EMCIDeviceError naming FILE when it is not a module of this program: not a
  // regular file, not a shared library of this machine, cut short (see module_file.h), not
  // loadable, without the interface stamp, built for another interface, or without the opener.
  static OpenClipFunction LoadModule(const std::string& file);

 private:
  std::string path_;
  std::unique_ptr<ClipSource> source_;
};

}  // namespace platform
