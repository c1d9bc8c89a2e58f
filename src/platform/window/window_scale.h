#pragma once
// How the 640 x 480 screen and its dialogs are shown on today's displays: at an integer scale
// or full screen, always with whole pixels (sharp) and black bars around (letterboxed). The
// forms keep their own coordinates; the pointer is mapped back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pictures/geometry.h"

namespace platform {

struct ScaleSetting {
  bool fullscreen = false;  // the screen fills the display (the dialogs follow its scale)
  bool fit = false;         // the largest scale that fits the display
  int factor = 1;           // the windowed scale when not fitted
};

// The variable that chooses the setting, and its largest integer scale.
inline constexpr const char* kScaleVariable = "BRINDOCK_SCALE";
inline constexpr int kMaxScale = 8;

// The scale a launcher asks for when the player chose none (the desktop entry asks for
// "auto"); the player's BRINDOCK_SCALE always wins, and the game sets neither.
inline constexpr const char* kLauncherScaleVariable = "BRINDOCK_LAUNCHER_SCALE";

// Reads the variable's value: empty or null is the default (1); "1".."8", "auto" (the largest
// that fits) or "fullscreen". Anything else gives the default and a warning text.
ScaleSetting ParseScaleSetting(const char* value, std::string& warning);

// The setting from the environment: BRINDOCK_SCALE when set and not empty, else the
// launcher's, else the default.
ScaleSetting ScaleFromEnvironment(std::string& warning);

// The largest integer scale (at least 1, at most kMaxScale) at which WIDTH x HEIGHT fits in
// AREA_W x AREA_H.
int FitScale(int width, int height, int area_w, int area_h);

// Where a WIDTH x HEIGHT picture goes in a WINDOW_W x WINDOW_H window: the largest integer
// scale that fits (at least 1), centred.
Rect LetterboxRect(int width, int height, int window_w, int window_h);

// Maps a window point to the picture's own coordinates. False for a point on the bars.
bool MapToPicture(const Rect& placed, int width, int height, int window_x, int window_y, int& x,
                  int& y);

// Draws a WIDTH x HEIGHT block of 0x00RRGGBB pixels into a 32-bit target of TARGET_W x
// TARGET_H pixels (PITCH bytes a row) at PLACED, each pixel as a PLACED.Width() / WIDTH square
// (nearest pixel, whole pixels only), and fills the rest of the target black. PLACED must lie
// inside the target (LetterboxRect gives such a rectangle).
void DrawScaled(const std::uint32_t* pixels, int width, int height, const Rect& placed,
                std::uint32_t* target, int target_w, int target_h, std::size_t pitch);

}  // namespace platform
