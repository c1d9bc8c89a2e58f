// Playing a clip in a form's window: each frame at its time, the sound in step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/signals.h"
#include "platform/clips/clip_decoder.h"
#include "platform/pictures/canvas.h"
#include "platform/sdl/sdl_window_backend.h"
#include "platform/sdl/timing_report.h"
#include "platform/window/forms.h"

namespace platform {
namespace {

// A frame drawn this late is still copied to the form, but not presented.
constexpr double kLateSeconds = 0.1;
// Sound queued beyond the time it is needed, so that decoding a frame never lets it run dry.
constexpr double kSoundAheadSeconds = 1.0;
// How often the sound is topped up once the pictures have ended.
constexpr double kSoundStepSeconds = 0.1;

// Hands the clip's sound to the device a piece at a time, a little ahead of when it plays, so
// that what is queued stays small whatever the clip's length.
class SoundFeed {
 public:
  SoundFeed(ClipDecoder& clip, SdlAudio& audio)
      : clip_(clip), audio_(audio), more_(audio.Ready()), piece_(8192) {}

  // Queues the sound that plays up to SECONDS from the clip's start, and a margin beyond.
  void Until(double seconds) {
    const auto target =
        static_cast<std::uint64_t>((seconds + kSoundAheadSeconds) * SdlAudio::kRate);
    while (more_ && queued_frames_ < target) {
      const std::size_t n = clip_.ReadAudio(piece_.data(), piece_.size());
      if (n == 0) {
        more_ = false;
        break;
      }
      audio_.Queue(piece_.data(), n);
      queued_frames_ += n / 2;
    }
  }
  bool More() const { return more_; }
  bool Any() const { return queued_frames_ > 0; }

 private:
  ClipDecoder& clip_;
  SdlAudio& audio_;
  bool more_;
  std::vector<std::int16_t> piece_;
  std::uint64_t queued_frames_ = 0;
};

}  // namespace

void SdlBackend::PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) {
  SoundFeed sound(clip, audio_);
  sound.Until(0);
  const std::uint64_t start = SDL_GetTicks64();
  auto elapsed = [&] { return static_cast<double>(SDL_GetTicks64() - start) / 1000.0; };

  ClipDecoder::Frame frame;
  timing::ClipStats stats;
  double last_time = -1;
  double step = 0;
  // A termination signal ends the clip at the next frame.
  while (!StopRequested() && clip.NextFrame(frame)) {
    if (last_time >= 0 && frame.time > last_time) step = frame.time - last_time;
    last_time = frame.time;
    sound.Until(frame.time);
    WaitBusy(start + static_cast<std::uint64_t>(std::llround(frame.time * 1000.0)));
    Canvas source(&frame.image);
    form.GetCanvas().CopyRect(rect, source, frame.image.Bounds());
    const bool shown = elapsed() - frame.time < kLateSeconds;
    if (shown) Present(form);
    stats.Frame(elapsed() - frame.time, step, shown);
  }
  stats.Report();
  Present(form);  // the last frame stays on screen

  // The clip ends when both the pictures and the sound have ended; the sound is fed on.
  double video_end = last_time < 0 ? 0 : last_time + step;
  if (step == 0) video_end = std::max(video_end, clip.DurationSeconds());
  for (;;) {
    const double now = elapsed();
    sound.Until(now);
    if (StopRequested() || (!sound.More() && now >= video_end)) break;
    const double next = sound.More() ? now + kSoundStepSeconds : video_end;
    WaitBusy(start + static_cast<std::uint64_t>(std::llround(next * 1000.0)));
  }
  if (sound.Any()) audio_.WaitDrained([this] { PumpWhileBusy(); });
}

}  // namespace platform
