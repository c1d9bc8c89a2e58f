#pragma once
// The windows' icon: the store's own mark, drawn here from a few shapes, so no picture file
// is needed and the task bar and window switcher show the store instead of a generic icon.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// The icon's pixels, SIZE x SIZE, 0xAARRGGBB, top row first.
std::vector<std::uint32_t> IconPixels(int size);

// Gives WINDOW the icon (nothing happens when SDL cannot).
void SetWindowIcon(SDL_Window* window);

}  // namespace platform
