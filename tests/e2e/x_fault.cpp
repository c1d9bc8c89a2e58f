// Preloaded into the store by the X-error journey: when the file named by
// BRINDOCK_X_FAULT_TRIGGER appears, the next poll for events makes requests to a window that no
// longer exists on the store's own X connection (an event sent to it, as a test driver or a
// window manager may do, and a map), then writes BRINDOCK_X_FAULT_DONE.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

Display* StoreDisplay() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (!window) continue;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
      return info.info.x11.display;
  }
  return nullptr;
}

void RequestsToAGoneWindow() {
  const char* trigger = std::getenv("BRINDOCK_X_FAULT_TRIGGER");
  if (!trigger || ::access(trigger, F_OK) != 0) return;
  Display* display = StoreDisplay();
  if (!display) return;
  ::unlink(trigger);
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XMapWindow(display, gone);
  XSync(display, False);
  if (const char* done = std::getenv("BRINDOCK_X_FAULT_DONE")) {
    if (FILE* f = std::fopen(done, "w")) std::fclose(f);
  }
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
  using Real = int (*)(SDL_Event*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "SDL_PollEvent"));
  RequestsToAGoneWindow();
  return real(event);
}
