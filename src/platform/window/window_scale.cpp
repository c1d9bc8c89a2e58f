/*
 * Works out a whole-number scale for the picture, places it in the window and copies its pixels
 * there. LetterboxRect makes the rectangle that MapToPicture and DrawScaled take. Both get the
 * scale back by dividing its width by the picture's, so pointer and pixels agree only when given
 * the same rectangle and picture size.
 */
#include "platform/window/window_scale.h"

#include <algorithm>
#include <cstdlib>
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
  // Accepts a single digit, so this test relies on kMaxScale being at most 9.
  if (value[0] >= '1' && value[0] <= '0' + kMaxScale && value[1] == '\0') {
    s.factor = value[0] - '0';
    return s;
  }
  warning = std::string(kScaleVariable) + ": \"" + value + "\" is not a scale (1 to " +
            std::to_string(kMaxScale) +
            ", auto or fullscreen); the screen is shown at its own size";
  return s;
}

ScaleSetting ScaleFromEnvironment(std::string& warning) {
  const char* chosen = std::getenv(kScaleVariable);
  // A value that is set but wrong ends here with its warning; the launcher's variable is read only
  // when this one is unset or empty.
  if (chosen && *chosen) return ParseScaleSetting(chosen, warning);
  const char* launcher = std::getenv(kLauncherScaleVariable);
  ScaleSetting s = ParseScaleSetting(launcher, warning);
  // The warning names kScaleVariable, so the part before the first colon is swapped for the
  // variable really read.
  if (!warning.empty())
    warning = std::string(kLauncherScaleVariable) + warning.substr(warning.find(':'));
  return s;
}

int FitScale(int width, int height, int area_w, int area_h) {
  if (width <= 0 || height <= 0) return 1;
  // For 640x480 in 1920x1080 the quotients are 3 and 2, so the scale is 2. An area smaller than
  // the picture gives 0, raised to 1.
  return std::clamp(std::min(area_w / width, area_h / height), 1, kMaxScale);
}

Rect LetterboxRect(int width, int height, int window_w, int window_h) {
  const int scale = FitScale(width, height, window_w, window_h);
  const int w = width * scale, h = height * scale;
  // In that example the 1280x960 picture lands at 320, 60. A window smaller than the picture gives
  // negative offsets, which DrawScaled clips.
  const int x = (window_w - w) / 2, y = (window_h - h) / 2;
  return Rect{x, y, x + w, y + h};
}

bool MapToPicture(const Rect& placed, int width, int height, int window_x, int window_y, int& x,
                  int& y) {
  if (!placed.Contains(window_x, window_y) || width <= 0 || height <= 0) return false;
  const int scale = std::max(1, placed.Width() / width);
  // The limit matters when the rectangle is no exact multiple: at 1290 for 640 the scale is 2, and
  // offset 1289 would give column 644.
  x = std::min((window_x - placed.left) / scale, width - 1);
  y = std::min((window_y - placed.top) / scale, height - 1);
  return true;
}

void DrawScaled(const std::uint32_t* pixels, int width, int height, const Rect& placed,
                std::uint32_t* target, int target_w, int target_h, std::size_t pitch) {
  // The pitch is in bytes and may exceed the visible width, hence the byte arithmetic.
  auto row_of = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target) +
                                            pitch * static_cast<std::size_t>(y));
  };
  const int scale = width > 0 ? std::max(1, placed.Width() / width) : 1;
  const int left = std::clamp(placed.left, 0, target_w);
  const int right = std::clamp(placed.left + width * scale, left, target_w);
  const int top = std::clamp(placed.top, 0, target_h);
  const int bottom = std::clamp(placed.top + height * scale, top, target_h);
  for (int y = 0; y < top; ++y) std::fill_n(row_of(y), target_w, 0u);
  for (int y = bottom; y < target_h; ++y) std::fill_n(row_of(y), target_w, 0u);
  const std::size_t row_bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(right - left);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* out = row_of(y);
    std::fill(out, out + left, 0u);
    std::fill(out + right, out + target_w, 0u);
    const int sy = (y - placed.top) / scale;
    if (sy >= height) continue;
    // The topmost drawn row is built from the source even in mid-pixel, as with placed.top -1 at
    // scale 2: no picture row lies above it to copy.
    if ((y - placed.top) % scale != 0 && y > top) {
      std::memcpy(out + left, row_of(y - 1) + left, row_bytes);  // the row above, again
      continue;
    }
    const std::uint32_t* in = pixels + static_cast<std::size_t>(sy) * width;
    if (scale == 1) {
      std::memcpy(out + left, in + (left - placed.left), row_bytes);
      continue;
    }
    for (int x = left; x < right; ++x) out[x] = in[(x - placed.left) / scale];
  }
}

}  // namespace platform
