#pragma once
// The sound output: one device, opened on first use and kept (opening a device per sound
// stalls for seconds on some sound servers), 16-bit stereo at 44100 Hz.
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
  // Waits until the queue has played out, then about two device buffers more (what the
  // device has taken from the queue is still playing). `idle` runs between checks.
  void WaitDrained(const std::function<void()>& idle);

  // Plays a WAV file to its end. A file that cannot be read, or no device, returns at once.
  void PlayFile(const std::string& path, const std::function<void()>& idle);

  // Loads a WAV file (PCM, MS ADPCM, IMA ADPCM ...) as stereo samples at kRate. False when
  // the file cannot be read or converted.
  static bool LoadWav(const std::string& path, std::vector<std::int16_t>& samples);

 private:
  std::uint32_t device_ = 0;
  int device_buffer_samples_ = 0;
  int device_rate_ = kRate;
  bool tried_ = false;
  bool subsystem_ = false;
};

}  // namespace platform
