#pragma once
// The X server connection that SDL's X11 driver opens: waiting for its events, and its errors.
//
// Waiting: SDL's own event wait wakes itself by sending an event, over a second connection, to
// the newest window; when that window is destroyed before the server handles the event the
// request fails. The store waits on the connection itself instead, so it never sends one.
//
// Errors: Xlib's own handlers end the
// process on any error; the store instead:
//  - logs a protocol error about a resource that is already gone (a window destroyed while a
//    request to it was on its way, by us or by another client) and goes on;
//  - on a lost connection (the server ended or was killed) writes the saved selections, as
//    when a termination signal ends the program, and ends with kDisplayLostExitCode.
// Other protocol errors keep SDL's and Xlib's handling.

#include <SDL.h>

// SDL_syswm.h brings Xlib's macros (None, Status...), which must stay out of other files.
struct SDL_SysWMmsg;

namespace platform {

// The exit code when the connection to the display is lost (sysexits' EX_IOERR).
constexpr int kDisplayLostExitCode = 74;

// Installs the lost-connection handler alone. Xlib's handlers are the process's, whichever
// connection fails: call it before SDL's video set-up opens the first connection, so that a
// display lost during the set-up ends the program as a display lost later does.
void InstallX11ConnectionLostHandler();

// Installs the handlers; does nothing unless SDL's video driver is X11. Call after SDL's video
// subsystem is up (it installs a handler of its own, which ours passes other errors to).
void InstallX11ErrorHandlers();

// The protocol errors logged so far (tests).
int X11ErrorsIgnored();

// The X display of an SDL window, or null when the window is not an X11 one.
void* X11DisplayOf(SDL_Window* window);

// Waits up to `timeout_ms` for events on the display (an Xlib Display*), without reading
// them: the caller pumps SDL's events next.
void WaitForX11Events(void* display, int timeout_ms);

// The X window of an SDL window (0 when it is not an X11 one).
unsigned long X11WindowOf(SDL_Window* window);
// The window that a window-system message tells was destroyed (an X DestroyNotify), or 0.
unsigned long X11DestroyedWindow(const SDL_SysWMmsg* message);
// Another client destroyed this window of ours: requests that still name it (SDL's, ours)
// fail quietly from now on.
void X11WindowGone(unsigned long window);
// SDL waits for the server to unmap a window it hides or destroys, and may decide from an
// unanswered request that a gone window is still mapped: an unmap of that window placed in
// Xlib's queue ends that wait at once. Call just before SDL destroys a gone window.
void X11UnmapGoneWindow(void* display, unsigned long window);
// Waits until the server has handled every request sent, so that their errors reach our
// handler (SDL puts Xlib's back before it closes the connection).
void X11Sync(void* display);

}  // namespace platform
