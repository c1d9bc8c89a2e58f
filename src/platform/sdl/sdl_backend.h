#pragma once
// The real-window backend: one borderless SDL window per form, real sound and clips.
#include <memory>

#include "platform/window/backend.h"

namespace platform {

// Opens the window system and the backend. Without a usable display (no X server or
// Wayland compositor, so that SDL would fall back to an invisible offscreen driver) it raises
// platform::Error with a text that begins "no display: ".
std::unique_ptr<Backend> CreateSdlBackend();

// SDL's first initialisation connects to the session bus (D-Bus). Without a bus address
// libdbus forks to autolaunch one, and its child allocates before it runs the launcher: a lock
// of the allocator held by another thread at the fork is never released there (glibc's
// allocator guards against that, AddressSanitizer's does not), the child hangs and SDL waits
// for it for ever. Call this in main after the signal watcher and before anything else starts
// a thread, so that the fork comes while no other thread allocates.
void ConnectSdlSessionBus();

}  // namespace platform
