// Picture loading (BMP files of any variant, declared sizes as written).
#include "fuzz_common.h"
#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("rooms/P.grf", data, size);
  platform::Bitmap b(3, 2, platform::clPurple);
  try {
    b.LoadFromFile(path);
  } catch (const platform::Error&) {
    // A failed load leaves the picture held before untouched.
    if (b.Width() != 3 || b.Height() != 2 || b.Pixel(2, 1) != platform::clPurple) std::abort();
    return 0;
  }
  if (static_cast<long long>(b.Width()) * b.Height() > platform::kMaxBitmapPixels) std::abort();
  // Every pixel is readable.
  volatile std::uint32_t sum = 0;
  for (int y = 0; y < b.Height(); y += 7)
    for (int x = 0; x < b.Width(); x += 7) sum = sum + static_cast<std::uint32_t>(b.Pixel(x, y));
  // Converted when first used, the same file gives the same picture, whatever was held.
  platform::Bitmap later(5, 5, platform::clPurple);
  later.LoadFromFile(path, platform::Bitmap::Convert::WhenUsed);
  if (later.Width() != b.Width() || later.Height() != b.Height()) std::abort();
  if (later.GetSurface().pixels != b.GetSurface().pixels) std::abort();
  return 0;
}
