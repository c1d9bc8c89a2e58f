#pragma once
// The sound output: one device, opened on first use and kept (opening a device per sound
// stalls for seconds on some sound servers), 16-bit stereo at 44100 Hz. The device plays
// silence between sounds, so nothing queued is ever cut, and a wait for a sound ends when its
// last sample has played, not later.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clips/clip_source.h"

namespace platform {

struct SoundFile;

class SdlAudio {
 public:
  static constexpr int kRate = kClipSoundRate;
  // Frames of one device buffer: small, since a wait can only end at a buffer's end.
  static constexpr int kDeviceFrames = 512;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device the first time; false when there is none (then every sound is skipped).
  bool Ready();

  // Queues interleaved stereo samples at kRate after whatever is still queued.
  void Queue(const std::int16_t* samples, std::size_t count);
  // Waits until the last queued sample has played. `idle` runs between checks.
  void WaitDrained(const std::function<void()>& idle);

  // Plays a WAV file to its end and gives its length in milliseconds. A file that cannot be
  // read, or no device, returns 0 at once.
  double PlayFile(const std::string& path, const std::function<void()>& idle);

  // Stereo frames handed to the device so far that came from sounds (not the silence between
  // them).
  std::uint64_t FramesPlayed();

  // Loads a WAV file (platform/sound/wav_file.h) as stereo samples at kRate. False when the
  // file cannot be read or converted.
  static bool LoadWav(const std::string& path, std::vector<std::int16_t>& samples);
  static bool DecodeWav(const SoundFile& sound, std::vector<std::int16_t>& samples);

 private:
  static void Feed(void* self, std::uint8_t* stream, int bytes);  // the device's callback

  std::uint32_t device_ = 0;
  int device_rate_ = kRate;
  int device_frames_ = kDeviceFrames;
  // Added by the device's own wait before it asks for the next buffer: a real device plays a
  // buffer after the one it is playing; the dummy driver plays it at once.
  std::uint64_t latency_ns_ = 0;
  bool tried_ = false;
  bool subsystem_ = false;
  // Shared with the callback (under the device's lock).
  std::vector<std::int16_t> queue_;
  std::size_t read_ = 0;              // samples of queue_ already handed to the device
  std::uint64_t last_handed_ns_ = 0;  // when the callback handed the queue's last sample
  int last_tail_frames_ = 0;          // sound frames in that last buffer
  std::uint64_t frames_played_ = 0;
};

}  // namespace platform
