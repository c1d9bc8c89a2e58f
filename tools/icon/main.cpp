// brindock-icon OUTDIR: writes the store's icon (the one its windows carry) as PNG files of the
// icon theme's sizes, OUTDIR/<N>x<N>/apps/NAME.png, for the desktop entry. Run by the build.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/sdl_icon.h"

namespace {

// Sides in pixels. Each one names its folder and is the size asked of IconPixels, so 48 ends up
// under 48x48/apps.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr const char* kName = "org.brindock.Sample";

// RGBA, so the tile's rounded corners stay see-through (the pixels are 0xAARRGGBB).
void WriteRgbaPng(const std::string& path, int size, const std::vector<std::uint32_t>& pixels) {
  // unique_ptr does not call its deleter on a null pointer, so a failed fopen never reaches
  // fclose.
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path);
  // With null handlers libpng uses its own: an error prints a message and jumps to the setjmp
  // point below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Holds the addresses of both pointers, so one guard covers every way out, including a failed
  // info struct. Being declared after the file, it is destroyed before the file is closed.
  struct Release {
    png_structp* png;
    png_infop* info;
    ~Release() { png_destroy_write_struct(png, info); }
  } release{&png, &info};
  // Also covers a failed write struct, since info is then null as well.
  if (!info) throw std::runtime_error("out of memory");
  // Four bytes a pixel, 192 for a side of 48. It is built before setjmp so that a jump back does
  // not skip its destructor.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(size) * 4);
  // Reached a second time, with a nonzero value, when a libpng call below fails; the throw then
  // releases the structs and the file. Objects with destructors should not be created between here
  // and those calls, as a jump would pass over them.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("cannot write " + path);
  png_init_io(png, file.get());
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
      // PNG wants the bytes as R, G, B, A: 0x80112233 is stored as 11 22 33 80.
      row[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
      row[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * 4 + 2] = static_cast<std::uint8_t>(p);
      row[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  // Close ignores the result of fclose, so the flush is what reveals a write that failed in the
  // buffer, as on a full disk.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brindock-icon OUTDIR\n");
    return 2;
  }
  try {
    for (int size : kSizes) {
      const std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                        (std::to_string(size) + "x" + std::to_string(size)) /
                                        "apps";
      std::filesystem::create_directories(dir);
      WriteRgbaPng((dir / (std::string(kName) + ".png")).string(), size,
                   platform::IconPixels(size));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock-icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
