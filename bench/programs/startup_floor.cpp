// The floor of the start-up: the least a program linked to the same libraries (SDL, FFmpeg,
// FreeType, fontconfig, through the platform layer) must do to show the entry room: open the
// window system, load the room's three pictures, and present one 640 x 480 frame in a window
// like the store's. Run as the store is, from the store's folder; with BRINDOCK_FIRST_FRAME
// set, the window backend reports the presented frame (and exits at once with "exit").
//
//   bench_startup_floor [ROOM]      (default OUTSIDE)
#include <cstdio>
#include <exception>
#include <string>

#include "platform/pictures/bitmap.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"

int main(int argc, char** argv) {
  const std::string room = argc > 1 ? argv[1] : "OUTSIDE";
  try {
    platform::Application app(platform::CreateSdlBackend());
    platform::Form& screen = app.CreateForm<platform::Form>();
    screen.caption = "Brindock";
    screen.color = platform::clBlack;
    screen.stay_on_top = true;
    screen.position = platform::FormPosition::ScreenCenter;
    screen.SetClientSize(640, 480);
    platform::Bitmap base, luz, fondo;
    base.LoadFromFile("rooms\\" + room + "0.grf");
    luz.LoadFromFile("rooms\\" + room + "1.grf");
    fondo.LoadFromFile("rooms\\" + room + ".grf");
    screen.GetCanvas().Draw(0, 0, fondo);
    screen.Show();  // presents the frame
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_startup_floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
