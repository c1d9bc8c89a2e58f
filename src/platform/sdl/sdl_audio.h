#pragma once
// The sound output: one device, opened on first use and kept (opening a device per sound
// stalls for seconds on some sound servers), 16-bit stereo at 44100 Hz.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class SdlAudio {
 public:
  static constexpr int kRate = 44100;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device the first time; false when there is none (then every sound is skipped).
  bool Ready();

  // Queues interleaved stereo samples at kRate, then about 100 ms of silence so the end of
  // the sound is not cut.
  void Queue(const std::int16_t* samples, std::size_t count);
  // Milliseconds of sound still queued.
  int QueuedMs();
  // Waits until the queue has played out, then about two device buffers more (what the
  // device has taken from the queue is still playing). `idle` runs between checks.
  void WaitDrained(const std::function<void()>& idle);
  // Drops what is still queued.
  void Clear();

  // Loads a WAV file (PCM, MS ADPCM, IMA ADPCM ...) as stereo samples at kRate. False when
  // the file cannot be read or converted.
  static bool LoadWav(const std::string& path, std::vector<std::int16_t>& samples);

 private:
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool tried_ = false;
  bool subsystem_ = false;
};

}  // namespace platform
