/*
 * Writes a picture straight to a file through libpng: one reused row buffer takes red, green and
 * blue bytes, and libpng encodes it into a stdio stream. Errors inside libpng come back through a
 * jump and stream errors through return values, and both end as an EInOutError. The stream is
 * owned by a smart pointer, so the throwing paths close it too.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/errors.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw EInOutError("Cannot write " + path + ": " + why);
}

}  // namespace

void WritePng(const std::string& native_path, const Surface& picture) {
  // Checked before the file is opened, because mode wb would already have emptied an existing
  // file.
  if (picture.width <= 0 || picture.height <= 0) Fail(native_path, "empty picture");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(native_path.c_str(), "wb"));
  if (!file) Fail(native_path, "cannot create the file");

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) Fail(native_path, "out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    Fail(native_path, "out of memory");
  }
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
  // libpng reports errors by longjmp: nothing with a destructor is made between here and the
  // end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Fail(native_path, "write error");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Color c = picture.At(x, y);
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((c >> 16) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(c & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) Fail(native_path, "write error");
  // release() comes first so that the smart pointer does not close the stream a second time. The
  // result counts because closing can still report a failed write.
  if (std::fclose(file.release()) != 0) Fail(native_path, "write error");
}

}  // namespace platform
