// Prints the colour on screen at a point of an X window as "R,G,B" (0-255): what a person
// sees there, read from the root window. Much faster than a full screenshot, so tests can
// poll while something animates.
// Usage: x_pixel WINDOW_ID X Y      (X, Y relative to the window; WINDOW_ID "root" for screen)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: x_pixel WINDOW_ID X Y\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_pixel: cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  if (std::strcmp(argv[1], "root") != 0) {
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Window child = 0;
    int rx = 0, ry = 0;
    if (!XTranslateCoordinates(display, window, root, x, y, &rx, &ry, &child)) {
      std::fprintf(stderr, "x_pixel: no window %s\n", argv[1]);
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
  XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x_pixel: cannot read the screen\n");
    return 1;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const Visual* visual = attributes.visual;
  std::printf("%u,%u,%u\n", Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
              Channel(pixel, visual->blue_mask));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
