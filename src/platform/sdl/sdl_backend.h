#pragma once
// The real-window backend: one borderless SDL window per form, real sound and clips.
#include <memory>

#include "platform/window/backend.h"

namespace platform {

// Opens the window system and the backend. Without a usable display (no X server or
// Wayland compositor, so that SDL would fall back to an invisible offscreen driver) it raises
// platform::Error with a text that begins "no display: ".
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace platform
