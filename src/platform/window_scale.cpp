/*
 * Turns a scale setting's text into a ScaleSetting, places a picture in a window and maps window
 * points back to picture pixels. LetterboxRect takes its scale from FitScale, and MapToPicture
 * recovers that scale from the placed rectangle, so drawing and pointer agree. No state is kept
 * between calls.
 */
#include "platform/window_scale.h"

#include <algorithm>
#include <cstring>

namespace platform {

ScaleSetting ParseScaleSetting(const char* value, std::string& warning) {
  warning.clear();
  ScaleSetting s;
  if (!value || !*value) return s;
  if (std::strcmp(value, "fullscreen") == 0) {
    s.fullscreen = true;
    return s;
  }
  if (std::strcmp(value, "auto") == 0) {
    s.fit = true;
    return s;
  }
  // Exactly one digit: "12" and "1x" fall through to the warning. The test works only while
  // kMaxScale is a single digit.
  if (value[0] >= '1' && value[0] <= '0' + kMaxScale && value[1] == '\0') {
    s.factor = value[0] - '0';
    return s;
  }
  warning = std::string(kScaleVariable) + ": \"" + value + "\" is not a scale (1 to " +
            std::to_string(kMaxScale) +
            ", auto or fullscreen); the screen is shown at its own size";
  return s;
}

int FitScale(int width, int height, int area_w, int area_h) {
  if (width <= 0 || height <= 0) return 1;
  // Division rounds down: 640 x 480 in 1920 x 1080 gives min(3, 2) = 2. An area smaller than the
  // picture gives 0, raised to 1.
  return std::clamp(std::min(area_w / width, area_h / height), 1, kMaxScale);
}

Rect LetterboxRect(int width, int height, int window_w, int window_h) {
  const int scale = FitScale(width, height, window_w, window_h);
  const int w = width * scale, h = height * scale;
  const int x = (window_w - w) / 2, y = (window_h - h) / 2;
  return Rect{x, y, x + w, y + h};
}

bool MapToPicture(const Rect& placed, int width, int height, int window_x, int window_y, int& x,
                  int& y) {
  if (!placed.Contains(window_x, window_y) || width <= 0 || height <= 0) return false;
  const int scale = std::max(1, placed.Width() / width);
  // The cap keeps the result on the last column when the placed width is not a whole multiple of
  // the picture's.
  x = std::min((window_x - placed.left) / scale, width - 1);
  y = std::min((window_y - placed.top) / scale, height - 1);
  return true;
}

}  // namespace platform
