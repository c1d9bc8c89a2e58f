/*
 * Plays 16-bit stereo sound through one SDL device that pulls its samples from a shared queue.
 * Queue appends on the caller's thread and Feed consumes on SDL's audio thread, so queue_, read_
 * and the counters are touched under the device lock once the device runs. Feed notes when it took
 * the queue's last sample, and WaitDrained works out from that when the sound is over. Files are
 * decoded and converted to the device format before they are queued.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/base/signals.h"
#include "platform/sound/wav_file.h"

namespace platform {
namespace {

struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

// Whole seconds and the remainder are scaled apart, because count * 1e9 would overflow 64 bits:
// with a 1 GHz counter, after about 18 seconds.
std::uint64_t NowNs() {
  static const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t count = SDL_GetPerformanceCounter();
  return count / frequency * 1'000'000'000ull + count % frequency * 1'000'000'000ull / frequency;
}

}  // namespace

SdlAudio::~SdlAudio() {
  // Closing the device ends the callbacks, which must happen before queue_ is destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Ready() {
  if (tried_) return device_ != 0;
  // Set before the attempt, so a failure is remembered and later calls return false without trying
  // again.
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &SdlAudio::Feed;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The format asked for is the format fed: SDL converts if the device wants another.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!device_) return false;
  // SDL may grant another buffer size than the one asked for, and the latency below depends on the
  // real one.
  device_frames_ = have.samples > 0 ? have.samples : kDeviceFrames;
  device_rate_ = kRate;
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool immediate =
      driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
  // One buffer's playing time: 512 frames at 44100 Hz are about 11.6 ms.
  latency_ns_ = immediate ? 0 : 1'000'000'000ull * device_frames_ / device_rate_;
  // SDL opens a device paused; the callbacks start here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// SDL calls this with the device lock held, so it takes no lock itself. It must fill the whole
// stream: if 1024 samples are wanted and 300 are left, it copies 300 (150 frames) and zeroes the
// other 724.
void SdlAudio::Feed(void* self, std::uint8_t* stream, int bytes) {
  auto& a = *static_cast<SdlAudio*>(self);
  const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  const std::size_t left = a.queue_.size() - a.read_;
  const std::size_t n = std::min(wanted, left) & ~std::size_t(1);  // whole stereo frames
  if (n) {
    std::memcpy(stream, a.queue_.data() + a.read_, n * sizeof(std::int16_t));
    a.read_ += n;
    a.frames_played_ += n / 2;
    // Stamped only by a buffer that carries sound; the silent ones after it leave the time and
    // tail as they are.
    if (a.read_ == a.queue_.size()) {
      a.last_handed_ns_ = NowNs();
      a.last_tail_frames_ = static_cast<int>(n / 2);
    }
  }
  std::memset(stream + n * sizeof(std::int16_t), 0, (wanted - n) * sizeof(std::int16_t));
}

void SdlAudio::Queue(const std::int16_t* samples, std::size_t count) {
  if (!Ready() || count < 2) return;
  // The insert may move the queue's memory, which Feed must not be reading meanwhile.
  SDL_LockAudioDevice(device_);
  if (read_ == queue_.size()) {  // all played: start afresh
    queue_.clear();
    read_ = 0;
  } else if (read_ >= queue_.size() / 2) {
    // A sound fed a piece at a time never runs dry: drop what was played.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(read_));
    // Erasing only once half is played means that no more samples are moved than were played since
    // the last clean-up.
    read_ = 0;
  }
  // An odd last sample is dropped, or every later sound would have left and right swapped.
  queue_.insert(queue_.end(), samples, samples + (count & ~std::size_t(1)));
  SDL_UnlockAudioDevice(device_);
}

double SdlAudio::PlayFile(const std::string& path, const std::function<void()>& idle) {
  std::vector<std::int16_t> samples;
  if (!LoadWav(path, samples) || !Ready()) return 0;
  Queue(samples.data(), samples.size());
  WaitDrained(idle);
  // Two samples make a frame: 88200 samples are 44100 frames, so 1000 ms.
  return static_cast<double>(samples.size() / 2) * 1000.0 / kRate;
}

std::uint64_t SdlAudio::FramesPlayed() {
  // Tests device_ rather than Ready(), so that asking for the count does not open the device.
  if (!device_) return 0;
  SDL_LockAudioDevice(device_);
  const std::uint64_t frames = frames_played_;
  SDL_UnlockAudioDevice(device_);
  return frames;
}

// Waits in two stages: polls until Feed has taken the last sample, then sleeps until that buffer
// has been heard. `idle` runs with the lock released, since holding it would stall the callback.
void SdlAudio::WaitDrained(const std::function<void()>& idle) {
  if (!device_) return;
  for (;;) {
    SDL_LockAudioDevice(device_);
    // A termination signal cuts the sound short: nothing more is handed to the device.
    if (StopRequested()) {
      read_ = queue_.size();
      SDL_UnlockAudioDevice(device_);
      return;
    }
    // These three are copied under one lock, so the time and the tail belong to the same buffer.
    const bool handed = read_ == queue_.size();
    const std::uint64_t handed_ns = last_handed_ns_;
    const int tail = last_tail_frames_;
    SDL_UnlockAudioDevice(device_);
    if (handed) {
      // The last buffer plays its sound frames first, then silence.
      const std::uint64_t end = handed_ns + latency_ns_ +
                                1'000'000'000ull * static_cast<std::uint64_t>(tail) /
                                    static_cast<std::uint64_t>(device_rate_);
      // With a tail of 150 frames (3.4 ms) and a latency of 11.6 ms, the end is 15 ms after the
      // handover. If that has already passed, the loop is skipped.
      for (std::uint64_t now = NowNs(); now < end && !StopRequested(); now = NowNs()) {
        if (idle) idle();
        const std::uint64_t left_ms = (end - now) / 1'000'000;
        // At least 1 ms, so the loop does not spin; at most 5, so `idle` and the stop check keep
        // running.
        SDL_Delay(static_cast<Uint32>(std::clamp<std::uint64_t>(left_ms, 1, 5)));
      }
      return;
    }
    if (idle) idle();
    SDL_Delay(2);
  }
}

bool SdlAudio::LoadWav(const std::string& path, std::vector<std::int16_t>& samples) {
  SoundFile sound;
  try {
    sound = ReadWav(path);
  } catch (const SoundError&) {
    return false;
  }
  return DecodeWav(sound, samples);
}

bool SdlAudio::DecodeWav(const SoundFile& sound, std::vector<std::int16_t>& samples) {
  // SDL decodes the samples of what the reader kept; the file's layout is the reader's.
  samples.clear();
  if (sound.Frames() == 0) return true;  // nothing to play, which SDL calls an error
  const std::string canonical = sound.Canonical();
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  // SDL reads straight from this memory without copying it, so `canonical` must outlive the load.
  SDL_RWops* source = SDL_RWFromConstMem(canonical.data(), static_cast<int>(canonical.size()));
  // The 1 makes SDL close `source`, on failure too.
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &raw, &length)) return false;
  std::unique_ptr<Uint8, WavFree> data(raw);

  SDL_AudioCVT cvt;
  // Negative is an error, 0 means the samples already have the wanted format, and 1 means a
  // conversion is needed.
  int rc = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kRate);
  if (rc < 0) return false;
  cvt.len = static_cast<int>(length);
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len *
  // len_mult.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  if (length > 0) std::memcpy(buffer.data(), data.get(), length);
  if (rc > 0) {
    cvt.buf = buffer.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  // A few frames at a high rate may come to less than one frame at the device's.
  samples.resize(buffer.size() / 2 / 2 * 2);
  // Copies whole frames only: 10 bytes give 4 samples, and the last 2 bytes are left out.
  if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * 2);
  return true;
}

}  // namespace platform
