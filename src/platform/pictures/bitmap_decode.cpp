#include "platform/pictures/bitmap_decode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/base/errors.h"
#include "platform/base/little_endian.h"
#include "platform/pictures/bitmap.h"

namespace platform {
namespace {

constexpr std::size_t kFileHeader = 14;

class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : d_(data), size_(size) {}
  bool Has(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }
  std::uint32_t U16(std::size_t at) const {
    Need(at, 2);
    return LoadLe16(d_ + at);
  }
  std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    return LoadLe32(d_ + at);
  }
  void Need(std::size_t at, std::size_t n) const {
    if (!Has(at, n)) throw EInvalidGraphic();
  }
  const unsigned char* At(std::size_t at) const { return d_ + at; }
  std::size_t Size() const { return size_; }

 private:
  const unsigned char* d_;
  std::size_t size_;
};

// One channel of a bit-field pixel widened to 8 bits by repeating its high bits, as Windows
// shows such pictures (5-bit 31 is 255, 5-bit 16 is 132).
struct Channel {
  int shift = 0;
  int bits = 0;
  explicit Channel(std::uint32_t mask) {
    if (!mask) return;
    while (!((mask >> shift) & 1u)) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u)) ++bits;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t v = (pixel >> shift) & ((bits >= 32) ? ~0u : ((1u << bits) - 1));
    if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
    std::uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits)
      out |= (8 - filled >= bits) ? v << (8 - filled - bits) : v >> (bits - (8 - filled));
    return static_cast<std::uint8_t>(out);
  }
};

struct Header {
  long long width = 0;
  long long height = 0;  // positive
  bool top_down = false;
  unsigned bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t colors_used = 0;
  bool os2 = false;
  std::size_t header_end = 0;  // where the masks or the palette begin
};

Header ReadHeader(const Reader& r) {
  if (!r.Has(0, kFileHeader + 4) || r.At(0)[0] != 'B' || r.At(0)[1] != 'M') throw EInvalidGraphic();
  const std::uint32_t size = r.U32(14);
  Header h;
  if (size == 12) {
    h.os2 = true;
    h.width = r.U16(18);
    h.height = r.U16(20);
    h.bits = r.U16(24);
  } else if (size >= 40 && size <= (1u << 16)) {
    h.width = static_cast<std::int32_t>(r.U32(18));
    h.height = static_cast<std::int32_t>(r.U32(22));
    h.bits = r.U16(28);
    h.compression = r.U32(30);
    h.colors_used = r.U32(46);
    if (size == 64 && h.compression > 2) throw EInvalidGraphic();  // OS/2 Huffman or RLE24
  } else {
    throw EInvalidGraphic();  // includes the 16-byte OS/2 2.x header
  }
  h.header_end = kFileHeader + size;
  r.Need(0, h.header_end);
  if (h.height < 0) {
    h.top_down = true;
    h.height = -h.height;
  }
  if (h.width <= 0 || h.height <= 0) throw EInvalidGraphic();
  if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide ||
      h.width * h.height > kMaxBitmapPixels)
    throw EPictureTooLarge(h.width, h.height);
  switch (h.bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      throw EInvalidGraphic();
  }
  // RLE8 is for 8-bit pictures and RLE4 for 4-bit ones, bit fields for 16 and 32 bits:
  // Windows refuses any other pairing.
  const bool fits = h.compression == 0 || (h.compression == 1 && h.bits == 8) ||
                    (h.compression == 2 && h.bits == 4) ||
                    (h.compression == 3 && (h.bits == 16 || h.bits == 32));
  if (!fits) throw EInvalidGraphic();
  return h;
}

// Palette entries as pixels; entries the file does not give stay black.
std::array<Color, 256> ReadPalette(const Reader& r, const Header& h, std::size_t pixels_at) {
  std::array<Color, 256> palette{};
  const std::uint32_t full = 1u << h.bits;
  const std::size_t entry = h.os2 ? 3 : 4;
  std::size_t count = full;
  if (h.os2) {
    // The count is implied: as many entries as lie before the pixels, up to the full set.
    if (pixels_at > h.header_end)
      count = std::min<std::size_t>(full, (pixels_at - h.header_end) / entry);
  } else if (h.colors_used != 0) {
    count = std::min<std::size_t>(full, h.colors_used);
  }
  r.Need(h.header_end, count * entry);
  const unsigned char* p = r.At(h.header_end);
  for (std::size_t i = 0; i < count; ++i, p += entry) palette[i] = Rgb(p[2], p[1], p[0]);
  return palette;
}

void DecodeRle(const Reader& r, std::size_t at, const Header& h,
               const std::array<Color, 256>& palette, Surface& out) {
  const bool rle8 = h.bits == 8;
  const int width = out.width, height = out.height;
  const std::size_t end = r.Size();
  const unsigned char* d = r.At(0);
  // Pictures are stored bottom row first (top first when the height is negative).
  long long row = 0;  // rows done from the stored first
  long long x = 0;
  auto put = [&](unsigned index) {
    if (x < width && row < height) {
      const long long y = h.top_down ? row : height - 1 - row;
      out.pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] =
          palette[index];
    }
    ++x;
  };
  auto next = [&]() -> unsigned {
    if (at >= end) throw EInvalidGraphic();  // the stream ends without its end mark
    return d[at++];
  };
  for (;;) {
    const unsigned count = next();
    const unsigned value = next();
    if (count) {  // a run: one index, or two alternating nibbles
      for (unsigned i = 0; i < count; ++i)
        put(rle8 ? value : (i & 1) ? (value & 0x0F) : (value >> 4));
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of picture
        return;
      case 2: {  // delta: right and down (further into the stored order)
        x += next();
        row += next();
        break;
      }
      default: {  // absolute: `value` indexes as they stand, padded to a 16-bit boundary
        const unsigned bytes = rle8 ? value : (value + 1) / 2;
        if (bytes > end - at) throw EInvalidGraphic();
        for (unsigned i = 0; i < value; ++i)
          put(rle8 ? d[at + i] : (i & 1) ? (d[at + i / 2] & 0x0F) : (d[at + i / 2] >> 4));
        at += bytes + (bytes & 1);
        break;
      }
    }
  }
}

// One row of 24-bit pixels (blue, green, red) as 0x00RRGGBB. Only the row's own 3 * width
// bytes are read: the last row of a file may end right after them.
void Row24Scalar(const unsigned char* in, Color* o, int from, int width) {
  int x = from;
  // Four pixels from three little-endian words.
  for (; x + 4 <= width; x += 4) {
    const std::uint32_t a = LoadLe32(in + 3 * x), b = LoadLe32(in + 3 * x + 4),
                        c = LoadLe32(in + 3 * x + 8);
    o[x] = a & 0xFFFFFFu;
    o[x + 1] = (a >> 24) | ((b & 0xFFFFu) << 8);
    o[x + 2] = (b >> 16) | ((c & 0xFFu) << 16);
    o[x + 3] = c >> 8;
  }
  for (; x < width; ++x) o[x] = Rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen bytes hold four whole pixels: one byte shuffle spreads them over four words.
__attribute__((target("ssse3"))) void Row24Ssse3(const unsigned char* in, Color* o, int width) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int x = 0;
  for (; 3 * x + 28 <= 3 * width; x += 8) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * x + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x), _mm_shuffle_epi8(lo, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x + 4), _mm_shuffle_epi8(hi, spread));
  }
  Row24Scalar(in, o, x, width);
}

bool HasSsse3() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return has;
}
#endif

}  // namespace

bool Row24HasFastPath() {
#if defined(__x86_64__) || defined(__i386__)
  return HasSsse3();
#else
  return false;
#endif
}

void ConvertRow24(const unsigned char* in, Color* out, int width) {
#if defined(__x86_64__) || defined(__i386__)
  if (HasSsse3()) {
    Row24Ssse3(in, out, width);
    return;
  }
#endif
  Row24Scalar(in, out, 0, width);
}

void ConvertRow24Portable(const unsigned char* in, Color* out, int width) {
  Row24Scalar(in, out, 0, width);
}

CheckedBmp CheckBmp(const unsigned char* data, std::size_t size) {
  const Reader r(data, size);
  const Header h = ReadHeader(r);

  CheckedBmp c;
  std::uint32_t* masks = c.masks;
  std::size_t after_masks = h.header_end;
  if (h.compression == 3) {
    // The three masks follow the 40-byte part of the header (inside a V2..V5 header).
    r.Need(kFileHeader + 40, 12);
    for (int i = 0; i < 3; ++i) masks[i] = r.U32(kFileHeader + 40 + 4 * i);
    after_masks = std::max(after_masks, kFileHeader + 52);
  } else if (h.bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (h.bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }
  const std::uint32_t offset = r.U32(10);
  const std::size_t pixels_at = offset ? offset : after_masks;  // 0: right after the header
  if (h.bits <= 8) c.palette = ReadPalette(r, h, pixels_at);
  if (pixels_at > size) throw EInvalidGraphic();

  c.width = static_cast<int>(h.width);
  c.height = static_cast<int>(h.height);
  c.bits = h.bits;
  c.top_down = h.top_down;
  c.pixels_at = pixels_at;
  if (h.compression == 1 || h.compression == 2) {
    // A run-length stream can break off anywhere: decoded aside, kept only when whole.
    // Pixels the stream skips (a delta, an early end) hold the palette's first colour.
    c.whole.emplace(c.width, c.height, c.palette[0]);
    DecodeRle(r, pixels_at, h, c.palette, *c.whole);
    return c;
  }
  c.stride = ((static_cast<std::size_t>(c.width) * h.bits + 31) / 32) * 4;
  // The last row needs only its pixels, not its padding.
  const std::size_t last_row = (static_cast<std::size_t>(c.width) * h.bits + 7) / 8;
  r.Need(pixels_at, c.stride * static_cast<std::size_t>(c.height - 1) + last_row);
  return c;
}

void ConvertBmp(CheckedBmp& c, const unsigned char* data, Surface& out) {
  if (c.whole) {
    out = std::move(*c.whole);
    c.whole.reset();
    return;
  }
  // Nothing below can fail: the rows are written straight over the pixels held so far.
  const int width = c.width, height = c.height;
  const std::uint32_t* masks = c.masks;
  const auto& palette = c.palette;
  const std::size_t stride = c.stride, pixels_at = c.pixels_at;
  out.Reshape(width, height);
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  const bool plain32 =
      c.bits == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
  for (int y = 0; y < height; ++y) {
    const unsigned char* in =
        data + pixels_at + stride * static_cast<std::size_t>(c.top_down ? y : height - 1 - y);
    Color* o = out.pixels.data() + static_cast<std::size_t>(y) * width;
    switch (c.bits) {
      case 24:
        ConvertRow24(in, o, width);
        break;
      case 32:
        if (plain32) {
          // Windows ignores the fourth byte.
          for (int x = 0; x < width; ++x) o[x] = LoadLe32(in + 4 * x) & 0xFFFFFFu;
          break;
        }
        for (int x = 0; x < width; ++x, in += 4) {
          const std::uint32_t v = LoadLe32(in);
          o[x] = Rgb(red.Of(v), green.Of(v), blue.Of(v));
        }
        break;
      case 16:
        for (int x = 0; x < width; ++x, in += 2) {
          const std::uint32_t v = LoadLe16(in);
          o[x] = Rgb(red.Of(v), green.Of(v), blue.Of(v));
        }
        break;
      case 8:
        for (int x = 0; x < width; ++x) o[x] = palette[in[x]];
        break;
      default: {  // 1, 2 or 4 bits: the first pixel in the high bits of each byte
        const unsigned bits = c.bits, per_byte = 8 / bits, mask = (1u << bits) - 1;
        for (int x = 0; x < width; ++x) {
          const unsigned shift = 8 - bits * (static_cast<unsigned>(x) % per_byte + 1);
          o[x] = palette[(in[static_cast<unsigned>(x) / per_byte] >> shift) & mask];
        }
      }
    }
  }
}

void DecodeBmpInto(const unsigned char* data, std::size_t size, Surface& out) {
  CheckedBmp c = CheckBmp(data, size);
  ConvertBmp(c, data, out);
}

Surface DecodeBmp(const unsigned char* data, std::size_t size) {
  Surface out;
  DecodeBmpInto(data, size, out);
  return out;
}

}  // namespace platform
