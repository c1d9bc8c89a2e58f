#pragma once
// How the 640 x 480 screen and its dialogs are shown on today's displays: at an integer scale
// or full screen, always with whole pixels (sharp) and black bars around (letterboxed). The
// forms keep their own coordinates; the pointer is mapped back.
#include <string>

#include "platform/geometry.h"

namespace platform {

struct ScaleSetting {
  bool fullscreen = false;  // the screen fills the display (the dialogs follow its scale)
  bool fit = false;         // the largest scale that fits the display
  int factor = 1;           // the windowed scale when not fitted
};

// The variable that chooses the setting, and its largest integer scale.
inline constexpr const char* kScaleVariable = "BRINDOCK_SCALE";
inline constexpr int kMaxScale = 8;

// Reads the variable's value: empty or null is the default (1); "1".."8", "auto" (the largest
// that fits) or "fullscreen". Anything else gives the default and a warning text.
ScaleSetting ParseScaleSetting(const char* value, std::string& warning);

// The largest integer scale (at least 1, at most kMaxScale) at which WIDTH x HEIGHT fits in
// AREA_W x AREA_H.
int FitScale(int width, int height, int area_w, int area_h);

// Where a WIDTH x HEIGHT picture goes in a WINDOW_W x WINDOW_H window: the largest integer
// scale that fits (at least 1), centred.
Rect LetterboxRect(int width, int height, int window_w, int window_h);

// Maps a window point to the picture's own coordinates. False for a point on the bars.
bool MapToPicture(const Rect& placed, int width, int height, int window_x, int window_y, int& x,
                  int& y);

}  // namespace platform
