/*
 * Holds a picture's pixels together with a canvas bound to them, and moves pictures to and from
 * BMP files. Loading reads the whole file into memory, checks and if need be patches its headers,
 * and only then lets SDL decode it; 16-bit results are widened here, and other formats go through
 * SDL's conversion to 32-bit words. Saving builds the complete file image in memory before opening
 * the output. The canvas refers to the surface by address, so copying or moving a bitmap must bind
 * the canvas again.
 */
#include "platform/bitmap.h"

#include <SDL.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

Bitmap::Bitmap() : canvas_(&surface_) {}

Bitmap::Bitmap(int width, int height, Color fill)
    : surface_(width, height, fill), canvas_(&surface_) {}

Bitmap::Bitmap(const Bitmap& other)
    : transparent_color(other.transparent_color),
      transparent(other.transparent),
      surface_(other.surface_),
      canvas_(other.canvas_) {
  // The copied canvas comes from one bound to the other bitmap's surface, so it must be pointed at
  // this object's own pixels.
  canvas_.Rebind(&surface_);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : transparent_color(other.transparent_color),
      transparent(other.transparent),
      surface_(std::move(other.surface_)),
      canvas_(other.canvas_) {
  canvas_.Rebind(&surface_);
  // Replaces whatever the move left behind with a default surface, the state a default-constructed
  // Bitmap starts from. The source's canvas stays bound to that same member.
  other.surface_ = Surface();
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other) return *this;
  transparent_color = other.transparent_color;
  transparent = other.transparent;
  surface_ = other.surface_;
  canvas_ = other.canvas_;
  canvas_.Rebind(&surface_);
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // Without this check, a self-move would reach the reset of other.surface_ below and wipe the
  // picture.
  if (this == &other) return *this;
  transparent_color = other.transparent_color;
  transparent = other.transparent;
  surface_ = std::move(other.surface_);
  other.surface_ = Surface();
  canvas_ = other.canvas_;
  canvas_.Rebind(&surface_);
  return *this;
}

// Zero sides are accepted and negative ones refused. Both caps apply: 8192 x 128 is exactly
// 1048576 pixels and passes, while 8192 x 129 is within the side limit but over the area limit.
// The check comes before Resize so that nothing is allocated for a refused size.
void Bitmap::SetSize(int width, int height, Color fill) {
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels) {
    throw EInvalidGraphic();
  }
  surface_.Resize(width, height, fill);
}

namespace {

// Reads little-endian whatever the machine's byte order. There is no bounds check here or in Get32
// and Put32, so callers must first make sure that the bytes exist.
std::uint32_t Get16(const std::vector<unsigned char>& d, size_t at) {
  return d[at] | (d[at + 1] << 8);
}
std::uint32_t Get32(const std::vector<unsigned char>& d, size_t at) {
  // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
         (std::uint32_t(d[at + 3]) << 24);
}
void Put32(std::vector<unsigned char>& d, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

constexpr size_t kFileHeader = 14;
// The largest file worth reading: a full-size picture at 32 bits plus headers.
constexpr long long kMaxBitmapFileBytes = kMaxBitmapPixels * 4 + (1 << 20);

// Checks the declared size before SDL allocates anything, and widens a short palette of a
// 1/4/8-bit file to its full size (black entries), as Windows opens such files and SDL refuses
// pixels whose index lies beyond the palette.
void CheckAndPatchHeader(std::vector<unsigned char>& d) {
  // 26 bytes cover the file header and the 12-byte info header, so the reads in that branch stay
  // inside the buffer; the longer header has its own check below.
  if (d.size() < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M') throw EInvalidGraphic();
  const std::uint32_t header_size = Get32(d, 14);
  long long width = 0;
  long long height = 0;
  unsigned bits = 0;
  if (header_size == 12) {
    width = Get16(d, 18);
    height = Get16(d, 20);
    bits = Get16(d, 24);
  } else if (header_size >= 40) {
    if (d.size() < kFileHeader + 40) throw EInvalidGraphic();
    width = static_cast<std::int32_t>(Get32(d, 18));
    height = static_cast<std::int32_t>(Get32(d, 22));
    bits = Get16(d, 28);
  } else {
    throw EInvalidGraphic();
  }
  // A negative height marks rows stored top-down. The value is a long long, so even the lowest
  // 32-bit height can be negated without overflow.
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels) {
    throw EInvalidGraphic();
  }
  // RLE8 is for 8-bit pictures and RLE4 for 4-bit ones: Windows refuses any other pairing,
  // which SDL would decode into pixels of another size.
  const std::uint32_t compression = header_size >= 40 ? Get32(d, 30) : 0;
  if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4)) throw EInvalidGraphic();
  if (header_size < 40 || bits == 0 || bits > 8) return;

  if (compression > 2) return;  // only BI_RGB, BI_RLE8 and BI_RLE4 carry a plain palette
  const std::uint32_t full = 1u << bits;
  std::uint32_t used = Get32(d, 46);
  // Zero in this field means a full palette, so 4 bits with 0 stored counts as 16 entries.
  if (used == 0) used = full;
  if (used >= full) {
    Put32(d, 46, full);  // extra entries are never indexed
    return;
  }
  // For a 4-bit file with a 40-byte header and 3 colours, the palette ends at 14 + 40 + 12 = 66.
  // The 13 missing entries add 52 bytes there, and a pixel offset of 66 becomes 118.
  const size_t palette_end = kFileHeader + header_size + size_t(used) * 4;
  const std::uint32_t pixel_offset = Get32(d, 10);
  if (pixel_offset < palette_end || palette_end > d.size()) return;
  const size_t extra = size_t(full - used) * 4;
  d.insert(d.begin() + static_cast<std::ptrdiff_t>(palette_end), extra, 0);
  Put32(d, 46, full);
  // The inserted entries push the pixel data back, so the stored offset must grow by the same
  // amount or decoding would start inside the palette.
  Put32(d, 10, pixel_offset + static_cast<std::uint32_t>(extra));
}

// One channel of a 16-bit pixel widened to 8 bits by repeating its high bits, as Windows
// shows such pictures (5-bit 31 is 255, 5-bit 16 is 132).
std::uint8_t Widen(std::uint32_t pixel, std::uint32_t mask) {
  // A channel without a mask has no set bit, and the search loop below would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1u)) ++shift;
  int bits = 0;
  while ((mask >> (shift + bits)) & 1u) ++bits;
  std::uint32_t v = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
  std::uint32_t out = 0;
  // Each pass places another copy of the value below the previous one, cutting the last to fit.
  // For 5-bit 16, the first pass gives 16 << 3 = 128 and the second 16 >> 2 = 4, together 132.
  for (int filled = 0; filled < 8; filled += bits) {
    out |= (8 - filled >= bits) ? v << (8 - filled - bits) : v >> (bits - (8 - filled));
  }
  return static_cast<std::uint8_t>(out);
}

// Returns false and leaves out untouched unless the surface has two-byte pixels without a palette;
// the caller then uses SDL's conversion.
bool ReadSixteenBits(const SDL_Surface& s, Surface& out) {
  const SDL_PixelFormat& f = *s.format;
  if (f.BytesPerPixel != 2 || f.palette) return false;
  out = Surface(s.w, s.h);
  for (int y = 0; y < s.h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to 16-bit pixels.
    const auto* row = reinterpret_cast<const std::uint16_t*>(
        static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      out.At(x, y) = Rgb(Widen(row[x], f.Rmask), Widen(row[x], f.Gmask), Widen(row[x], f.Bmask));
    }
  }
  return true;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

void Bitmap::LoadFromFile(const std::string& store_path) {
  surface_ = Surface();
  const std::string native = ResolvePath(store_path);
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw EFOpenError(store_path);
  }
  std::ifstream in(native, std::ios::binary);
  if (!in) throw EFOpenError(store_path);
  // Checked before the buffer is allocated. The limit is 5242880 bytes, which also keeps the later
  // cast of the size to int in range.
  if (st.st_size > kMaxBitmapFileBytes) throw EInvalidGraphic();
  std::vector<unsigned char> data(static_cast<size_t>(st.st_size));
  // An empty file skips the read and is refused by the header check, which needs at least 26
  // bytes. A file that has shrunk since stat fails the read here.
  if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), st.st_size)) {
    throw EInvalidGraphic();
  }
  CheckAndPatchHeader(data);

  // SDL reads straight from data without copying it, so the vector must stay alive and unchanged
  // until decoding ends.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) throw EInvalidGraphic();
  // The argument 1 makes SDL close rw itself, on failure too, so it must not be closed again here.
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) throw EInvalidGraphic();
  Surface sixteen;
  if (ReadSixteenBits(*loaded, sixteen)) {
    surface_ = std::move(sixteen);
    return;
  }
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) throw EInvalidGraphic();

  Surface result(converted->w, converted->h);
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(converted->pixels) +
        static_cast<size_t>(y) * converted->pitch);
    for (int x = 0; x < converted->w; ++x) {
      result.At(x, y) = row[x] & 0x00FFFFFFu;  // Windows ignores the fourth byte
    }
  }
  surface_ = std::move(result);
}

Bitmap PageWith(const Bitmap& picture, int width, int height) {
  Bitmap page;
  if (picture.Width() == width && picture.Height() == height && !picture.transparent) {
    // Only the pixels are copied, so the page keeps its own canvas and default transparency
    // settings. A transparent picture of the same size takes the drawing path instead.
    page.GetSurface() = picture.GetSurface();
  } else {
    page.SetSize(width, height);
    page.GetCanvas().Draw(0, 0, picture);
  }
  return page;
}

void Bitmap::SaveToFile(const std::string& store_path) const {
  const std::string native = ResolvePath(store_path);
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16, while 4
  // pixels take exactly 12.
  const size_t row_bytes = (static_cast<size_t>(surface_.width) * 3 + 3) & ~size_t(3);
  const size_t image_bytes = row_bytes * static_cast<size_t>(surface_.height);
  // The zero fill supplies the row padding and the header fields not set below, among them
  // compression 0, meaning uncompressed pixels.
  std::vector<unsigned char> d(54 + image_bytes, 0);
  d[0] = 'B';
  d[1] = 'M';
  Put32(d, 2, static_cast<std::uint32_t>(d.size()));
  Put32(d, 10, 54);
  Put32(d, 14, 40);
  Put32(d, 18, static_cast<std::uint32_t>(surface_.width));
  Put32(d, 22, static_cast<std::uint32_t>(surface_.height));
  d[26] = 1;
  d[28] = 24;
  Put32(d, 34, static_cast<std::uint32_t>(image_bytes));
  Put32(d, 38, 3780);  // 96 DPI
  Put32(d, 42, 3780);
  for (int y = 0; y < surface_.height; ++y) {
    // A positive height means the bottom row comes first: in a picture 3 rows high, y = 0 is
    // written as the last row of the file.
    unsigned char* row = d.data() + 54 + row_bytes * static_cast<size_t>(surface_.height - 1 - y);
    for (int x = 0; x < surface_.width; ++x) {
      const Color c = surface_.At(x, y);
      row[x * 3] = BlueOf(c);
      row[x * 3 + 1] = GreenOf(c);
      row[x * 3 + 2] = RedOf(c);
    }
  }
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  if (!out) throw Error("EFCreateError", "Cannot create file " + store_path);
  out.write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
  if (!out) throw Error("EWriteError", "Stream write error");
}

}  // namespace platform
