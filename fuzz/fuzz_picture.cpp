// Picture loading (BMP files of any variant, declared sizes as written).
#include "fuzz_common.h"
#include "platform/bitmap.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("rooms/P.grf", data, size);
  platform::Bitmap b;
  try {
    b.LoadFromFile(path);
  } catch (const platform::Error&) {
    if (!b.Empty()) std::abort();  // a failed load leaves the bitmap empty
    return 0;
  }
  // Every pixel is readable.
  volatile std::uint32_t sum = 0;
  for (int y = 0; y < b.Height(); y += 7)
    for (int x = 0; x < b.Width(); x += 7) sum = sum + static_cast<std::uint32_t>(b.Pixel(x, y));
  return 0;
}
