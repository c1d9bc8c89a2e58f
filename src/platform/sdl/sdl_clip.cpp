// Playing a clip in a form's window: each frame at its time, the sound in step.
#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/media/clip_decoder.h"
#include "platform/sdl/sdl_window_backend.h"
#include "platform/sdl/timing_report.h"
#include "platform/signals.h"

namespace platform {
namespace {

// A frame drawn this late is still copied to the form, but not presented.
constexpr double kLateSeconds = 0.1;

}  // namespace

void SdlBackend::PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) {
  const std::vector<std::int16_t>& sound = clip.Audio();
  const bool with_sound = !sound.empty() && audio_.Ready();
  if (with_sound) audio_.Queue(sound.data(), sound.size());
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
    WaitBusy(start + static_cast<std::uint64_t>(std::llround(frame.time * 1000.0)));
    Canvas source(&frame.image);
    form.GetCanvas().CopyRect(rect, source, frame.image.Bounds());
    const bool shown = elapsed() - frame.time < kLateSeconds;
    if (shown) Present(form);
    stats.Frame(elapsed() - frame.time, step, shown);
  }
  stats.Report();
  Present(form);  // the last frame stays on screen

  // The clip ends when both the pictures and the sound have ended.
  double video_end = last_time < 0 ? 0 : last_time + step;
  if (step == 0) video_end = std::max(video_end, clip.DurationSeconds());
  WaitBusy(start + static_cast<std::uint64_t>(std::llround(video_end * 1000.0)));
  if (with_sound) audio_.WaitDrained([this] { PumpWhileBusy(); });
}

}  // namespace platform
