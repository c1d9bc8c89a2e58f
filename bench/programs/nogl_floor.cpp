// The floor of the start-up and of the memory: the least a program must do to show the entry
// room in a window, written with SDL alone and loading no OpenGL stack. A borderless
// 640 x 480 window, the window's own surface (framebuffer acceleration off), SDL's loader for
// the room's three pictures, one copy and one update of the window. Run from the store's
// folder. With BRINDOCK_FIRST_FRAME set it prints, like the store,
//   "brindock-frame 1 <wall clock ns> 0"
// once the frame is shown, then "peak_rss_kb N" (its largest resident set), and ends.
//
//   bench_nogl_floor [ROOM]      (default OUTSIDE)
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string room = argc > 1 ? argv[1] : "OUTSIDE";
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_nogl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Brindock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
  SDL_Surface* pictures[3] = {SDL_LoadBMP(("rooms/" + room + "0.grf").c_str()),
                              SDL_LoadBMP(("rooms/" + room + "1.grf").c_str()),
                              SDL_LoadBMP(("rooms/" + room + ".grf").c_str())};
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || !pictures[0] || !pictures[1] || !pictures[2]) {
    std::fprintf(stderr, "bench_nogl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_BlitSurface(pictures[2], nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "brindock-frame 1 %lld 0\n",
               static_cast<long long>(std::chrono::nanoseconds(now).count()));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  std::fflush(stdout);
  for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
