// Destroys an X window from another client, as `xdotool windowclose` does: no request to the
// program, the window is simply gone.
// Usage: x_destroy_window WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

int g_error = 0;

int OnError(Display*, XErrorEvent* e) {
  g_error = e->error_code;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_destroy_window WINDOW_ID\n");
    return 2;
  }
  char* end = nullptr;
  const unsigned long id = std::strtoul(argv[1], &end, 0);
  if (!end || *end || id == 0) {
    std::fprintf(stderr, "x_destroy_window: '%s' is not a window id\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_destroy_window: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(OnError);
  XDestroyWindow(display, id);
  XSync(display, False);
  XCloseDisplay(display);
  if (g_error) std::fprintf(stderr, "x_destroy_window: X error %d\n", g_error);
  return g_error ? 1 : 0;
}
