#pragma once
// The BMP decoder: the bytes of a whole file in, opaque 0x00RRGGBB pixels out, written once
// straight into the picture's own pixels. Reads what Windows reads: OS/2 1.x (12-byte) and
// Windows (40-byte, V2 to V5, OS/2 2.x 64-byte) headers; 1, 2, 4, 8, 16, 24 and 32 bits per
// pixel; RLE8 on 8-bit and RLE4 on 4-bit pictures; bottom-up and top-down rows; bit fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/pictures/surface.h"

namespace platform {

// Raises EInvalidGraphic for anything else: a bad signature or header, an unknown depth or
// compression, a size of zero or beyond kMaxBitmapSide / kMaxBitmapPixels (checked before any
// allocation), a palette or pixel data cut short, a run-length stream without its end.
// Indexes beyond a short palette are black, as Windows shows them.
Surface DecodeBmp(const unsigned char* data, std::size_t size);
// The same, written over OUT's own pixels (no new picture when the size is unchanged). OUT is
// left as it was when the data is refused.
void DecodeBmpInto(const unsigned char* data, std::size_t size, Surface& out);

// The same in two steps, for a picture converted only when it is first used: CheckBmp
// refuses everything DecodeBmpInto refuses, and what it accepts ConvertBmp turns into pixels
// without failing, from the same bytes (a run-length picture is decoded whole by the check).
struct CheckedBmp {
  int width = 0, height = 0;
  unsigned bits = 0;
  bool top_down = false;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t pixels_at = 0, stride = 0;
  std::array<Color, 256> palette{};
  std::optional<Surface> whole;  // a run-length picture, already decoded
};
CheckedBmp CheckBmp(const unsigned char* data, std::size_t size);
void ConvertBmp(CheckedBmp& checked, const unsigned char* data, Surface& out);

// One row of 24-bit pixels (blue, green, red bytes) as pixels, reading only its 3 * width
// bytes. ConvertRow24 takes the machine's fast way where it has one (x86 with SSSE3), which
// must give what the portable way, used on every other machine, gives.
void ConvertRow24(const unsigned char* in, Color* out, int width);
void ConvertRow24Portable(const unsigned char* in, Color* out, int width);
bool Row24HasFastPath();

}  // namespace platform
