#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/signals.h"

namespace platform {
namespace {

constexpr int kTailSilenceMs = 100;

struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

}  // namespace

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Ready() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  device_buffer_samples_ = have.samples;
  device_rate_ = have.freq > 0 ? have.freq : kRate;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Queue(const std::int16_t* samples, std::size_t count) {
  if (!Ready()) return;
  if (count) SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
  std::vector<std::int16_t> silence(static_cast<std::size_t>(kRate) * kTailSilenceMs / 1000 * 2);
  SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * 2));
}

void SdlAudio::PlayFile(const std::string& path, const std::function<void()>& idle) {
  std::vector<std::int16_t> samples;
  if (!LoadWav(path, samples) || !Ready()) return;
  Queue(samples.data(), samples.size());
  WaitDrained(idle);
}

void SdlAudio::WaitDrained(const std::function<void()>& idle) {
  if (!device_) return;
  while (SDL_GetQueuedAudioSize(device_) > 0) {
    // A termination signal cuts the sound short.
    if (StopRequested()) {
      SDL_ClearQueuedAudio(device_);
      return;
    }
    if (idle) idle();
    SDL_Delay(5);
  }
  const Uint64 end = SDL_GetTicks64() + 2ull * device_buffer_samples_ * 1000 / device_rate_;
  while (SDL_GetTicks64() < end && !StopRequested()) {
    if (idle) idle();
    SDL_Delay(5);
  }
}

bool SdlAudio::LoadWav(const std::string& path, std::vector<std::int16_t>& samples) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &raw, &length)) return false;
  std::unique_ptr<Uint8, WavFree> data(raw);

  SDL_AudioCVT cvt;
  int rc = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kRate);
  if (rc < 0) return false;
  cvt.len = static_cast<int>(length);
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(buffer.data(), data.get(), length);
  if (rc > 0) {
    cvt.buf = buffer.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  samples.resize(buffer.size() / 2 / 2 * 2);
  std::memcpy(samples.data(), buffer.data(), samples.size() * 2);
  return true;
}

}  // namespace platform
