// Plays the benchmark clip (bench_store.h) in a 640 x 480 window through the media player,
// as the store plays its clips, and prints how long it took. With BRINDOCK_CLIP_STATS set the
// window backend reports its frames presented late and dropped.
//
//   bench_clip_window [CLIP]
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/sdl/sdl_backend.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/media_player.h"
#include "support/bench_clip.h"
#include "support/bench_store.h"

int main(int argc, char** argv) {
  try {
    const std::string clip =
        bench::EnsureCinepakClip(argc > 1 ? argv[1] : bench::CinepakClipPath());
    platform::Application app(platform::CreateSdlBackend());
    platform::Form& screen = app.CreateForm<platform::Form>();
    screen.caption = "Brindock";
    screen.color = platform::clBlack;
    screen.position = platform::FormPosition::ScreenCenter;
    screen.SetClientSize(640, 480);
    screen.Show();
    app.ProcessMessages();
    platform::MediaPlayer player;
    player.file_name = clip;
    player.display = &screen;
    player.display_rect = platform::RectXYWH(0, 0, 640, 480);
    player.Open();
    const auto start = std::chrono::steady_clock::now();
    player.wait = true;
    player.Play();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    player.Close();
    std::printf("clip played in %.3f s\n", seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_clip_window: %s\n", e.what());
    return 1;
  }
  return 0;
}
