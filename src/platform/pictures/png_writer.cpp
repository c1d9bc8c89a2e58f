/*
 * Encodes a picture as PNG bytes in memory with libpng and only then hands the finished bytes to
 * WriteNewFile. EncodePng turns each pixel row into red, green and blue bytes, and libpng passes
 * its compressed output to a callback that appends it to a string. Because the encoding ends
 * before the path is used, an encoding failure touches no file.
 */
#include "platform/pictures/png_writer.h"

#include <png.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/new_file.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
  throw EInOutError("Cannot write " + name + ": " + why);
}

// Called by libpng with each piece of output. The io pointer is the string that EncodePng
// registered through png_set_write_fn, so that string must outlive the last write call.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

}  // namespace

std::string EncodePng(const Surface& picture) {
  if (picture.width <= 0 || picture.height <= 0) Fail("a PNG picture", "empty picture");
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) Fail("a PNG picture", "out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    Fail("a PNG picture", "out of memory");
  }
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
  // libpng reports errors by longjmp: nothing with a destructor is made between here and the
  // end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Fail("a PNG picture", "encoding error");
  }
  png_set_write_fn(png, &bytes, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Color c = picture.At(x, y);
      // Pixel 0x00112233 at x = 1 becomes 0x11, 0x22, 0x33 in row[3] to row[5]; the top byte is
      // dropped.
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((c >> 16) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(c & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void WritePng(const std::string& native_path, const Surface& picture) {
  WriteNewFile(native_path, EncodePng(picture));
}

}  // namespace platform
