// Clip decoding against real time: the 10-second 640 x 480 Cinepak clip played by the media
// player onto a 640 x 480 form of the headless backend, which decodes every frame, converts
// it to the form's pixels and copies it into the display rectangle as a window would, without
// waiting for the frames' times. The clip is written on the first run (see bench_store.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/media_player.h"
#include "support/bench_clip.h"
#include "support/bench_store.h"

namespace {

void BM_ClipDecode(benchmark::State& state) {
  const std::string path = bench::EnsureCinepakClip(bench::CinepakClipPath());
  auto owned = std::make_unique<platform::HeadlessBackend>();
  owned->keep_frames = false;
  platform::HeadlessBackend& backend = *owned;
  platform::Application app(std::move(owned));
  platform::Form& screen = app.CreateForm<platform::Form>();
  screen.SetClientSize(640, 480);
  screen.Show();
  platform::MediaPlayer player;
  player.file_name = path;
  player.display = &screen;
  player.display_rect = platform::RectXYWH(0, 0, 640, 480);
  for (auto _ : state) {
    player.Open();
    player.wait = true;
    player.Play();
    player.Close();
    benchmark::ClobberMemory();
  }
  if (backend.clips.empty() || backend.clips.back().frames != 15 * bench::kClipSeconds)
    state.SkipWithError("the clip did not play all its frames");
  state.counters["clip_s"] = backend.clips.back().duration_ms / 1000.0;
  state.counters["frames"] = backend.clips.back().frames;
}
BENCHMARK(BM_ClipDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
