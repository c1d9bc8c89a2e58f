// Prints the colour on screen at a point of an X window as "R,G,B" (0-255): what a person
// sees there, read from the root window. Much faster than a full screenshot, so tests can
// poll while something animates.
// Usage: x_pixel WINDOW_ID X Y          (X, Y relative to the window; WINDOW_ID "root" for
//                                        the screen)
//        x_pixel --watch WINDOW_ID X Y  (reads the point as fast as the server answers until
//                                        it is stopped, and prints each new colour on a line
//                                        of its own as it appears: a test counts animations)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile sig_atomic_t g_stop = 0;

void Stop(int) {
  g_stop = 1;
}

unsigned Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

// The colour at root point x, y, or an empty string when it cannot be read.
std::string ColourAt(Display* display, Window root, const Visual* visual, int x, int y) {
  XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return "";
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return std::to_string(Channel(pixel, visual->red_mask)) + "," +
         std::to_string(Channel(pixel, visual->green_mask)) + "," +
         std::to_string(Channel(pixel, visual->blue_mask));
}

}  // namespace

int main(int argc, char** argv) {
  const bool watch = argc == 5 && std::strcmp(argv[1], "--watch") == 0;
  if (argc != 4 && !watch) {
    std::fprintf(stderr, "usage: x_pixel [--watch] WINDOW_ID X Y\n");
    return 2;
  }
  char** args = argv + (watch ? 1 : 0);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_pixel: cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  int x = std::atoi(args[2]), y = std::atoi(args[3]);
  if (std::strcmp(args[1], "root") != 0) {
    const Window window = std::strtoul(args[1], nullptr, 0);
    Window child = 0;
    int rx = 0, ry = 0;
    if (!XTranslateCoordinates(display, window, root, x, y, &rx, &ry, &child)) {
      std::fprintf(stderr, "x_pixel: no window %s\n", args[1]);
      return 1;
    }
    x = rx, y = ry;
  }
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height) {
    std::fprintf(stderr, "x_pixel: %d,%d is off the screen\n", x, y);
    return 1;
  }
  if (!watch) {
    const std::string colour = ColourAt(display, root, attributes.visual, x, y);
    if (colour.empty()) {
      std::fprintf(stderr, "x_pixel: cannot read the screen\n");
      return 1;
    }
    std::printf("%s\n", colour.c_str());
    XCloseDisplay(display);
    return 0;
  }
  signal(SIGTERM, Stop);
  signal(SIGINT, Stop);
  std::string last;
  while (!g_stop) {
    const std::string colour = ColourAt(display, root, attributes.visual, x, y);
    if (colour.empty()) return 1;  // the server went away
    if (colour != last) {
      std::printf("%s\n", colour.c_str());
      std::fflush(stdout);
      last = colour;
    }
    // A frame lasts a display refresh or more: a short rest leaves the server to the program.
    const timespec rest{0, 1'000'000};
    nanosleep(&rest, nullptr);
  }
  XCloseDisplay(display);
  return 0;
}
