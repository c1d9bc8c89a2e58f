#include "platform/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/error_output.h"
#include "platform/base/signals.h"

namespace platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler g_previous = nullptr;
std::atomic<int> g_ignored{0};

// Our windows that another client destroyed (the newest few: each is gone for good).
constexpr int kGoneKept = 16;
std::atomic<unsigned long> g_gone[kGoneKept];
std::atomic<int> g_gone_next{0};

bool Gone(unsigned long resource) {
  if (resource == 0) return false;
  for (const auto& gone : g_gone)
    if (gone.load(std::memory_order_relaxed) == resource) return true;
  return false;
}

// A window can go away between a request that names it and the server handling it: SDL
// raises, focuses and marks windows as modal, and other clients (test drivers, window
// managers) send events to ours. Only errors about a resource that no longer exists are
// recoverable; a focus change to a window just unmapped is the one BadMatch of that kind.
bool Recoverable(const XErrorEvent& e) {
  switch (e.error_code) {
    case BadWindow:
    case BadDrawable:
    case BadPixmap:
    case BadCursor:
      return true;
    case BadMatch:
      return e.request_code == X_SetInputFocus;
    default:
      return false;
  }
}

// How many errors are shown one by one: a burst of them must not flood standard error.
constexpr int kShown = 20;

int OnError(Display* display, XErrorEvent* e) {
  // A message box's forked child reports nothing of the program's: its box goes on or ends.
  if (InForkedChild()) return 0;
  if (!Recoverable(*e)) return g_previous ? g_previous(display, e) : 0;
  // What still named a window that another client destroyed is expected to fail.
  if (Gone(e->resourceid)) return 0;
  const int count = g_ignored.fetch_add(1) + 1;
  if (count > kShown) return 0;
  // Neither lookup sends a request to the server, which an error handler must not do.
  char error[128] = "";
  XGetErrorText(display, e->error_code, error, sizeof error);
  char request[128] = "";
  const std::string number = std::to_string(e->request_code);
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  char line[512];
  std::snprintf(line, sizeof line,
                "brindock: X error ignored: %s in request %d.%d%s%s%s, resource 0x%lx%s", error,
                e->request_code, e->minor_code, *request ? " (" : "", request, *request ? ")" : "",
                e->resourceid, count == kShown ? " (further ignored X errors are not shown)" : "");
  WriteErrorLine(line);
  return 0;
}

// Xlib ends the process when this returns: the selections are written first. A child that a
// library forked (a message box) only ends: the program itself reports and saves.
int OnConnectionLost(Display*) {
  if (InForkedChild()) ::_exit(kDisplayLostExitCode);
  WriteErrorLine(
      "brindock: the connection to the display was lost; the selections are saved and the "
      "program ends");
  RunEmergencySave();
  ::_exit(kDisplayLostExitCode);
}

}  // namespace

void InstallX11ConnectionLostHandler() {
  XSetIOErrorHandler(OnConnectionLost);
}

void InstallX11ErrorHandlers() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  const ErrorHandler previous = XSetErrorHandler(OnError);
  // Installed once: a second backend in the same process must not chain to ourselves.
  if (previous != OnError) g_previous = previous;
  XSetIOErrorHandler(OnConnectionLost);
}

int X11ErrorsIgnored() {
  return g_ignored.load();
}

void* X11DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return info.info.x11.display;
}

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

unsigned long X11DestroyedWindow(const SDL_SysWMmsg* message) {
  if (!message || message->subsystem != SDL_SYSWM_X11 ||
      message->msg.x11.event.type != DestroyNotify)
    return 0;
  return message->msg.x11.event.xdestroywindow.window;
}

void X11WindowGone(unsigned long window) {
  if (Gone(window)) return;
  g_gone[g_gone_next.fetch_add(1) % kGoneKept].store(window, std::memory_order_relaxed);
}

void X11UnmapGoneWindow(void* display, unsigned long window) {
  if (!display || window == 0) return;
  XEvent unmap{};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = static_cast<Display*>(display);
  unmap.xunmap.event = window;
  unmap.xunmap.window = window;
  XPutBackEvent(static_cast<Display*>(display), &unmap);
}

void X11Sync(void* display) {
  if (display) XSync(static_cast<Display*>(display), False);
}

void WaitForX11Events(void* display, int timeout_ms) {
  Display* x = static_cast<Display*>(display);
  // Sends what is buffered, and returns at once for events Xlib has already read (they wait
  // in its queue, not on the socket).
  if (XEventsQueued(x, QueuedAfterFlush) > 0) return;
  pollfd p{ConnectionNumber(x), POLLIN, 0};
  ::poll(&p, 1, timeout_ms);
}

}  // namespace platform
