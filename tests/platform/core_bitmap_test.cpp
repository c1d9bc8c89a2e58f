// BMP loading: every variant the loader reads, short palettes, and refused files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "support/temp_dir.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rgb;

// Little-endian byte writer for hand-made BMP files.
struct Bytes {
  std::string data;
  // Keeps only the low eight bits, so callers may pass a wider value unmasked. Returning the
  // object lets fields be chained in file order.
  Bytes& u8(unsigned v) {
    data += static_cast<char>(v & 0xFF);
    return *this;
  }
  // Low byte first: 0x4210 is stored as 10 42. The high part needs no mask because u8 drops
  // anything above eight bits.
  Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // Appends by the string's own length, so zero bytes inside pixel data are kept.
  Bytes& raw(const std::string& s) {
    data += s;
    return *this;
  }
};

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
// 128 has no exact five-bit form, which is why the 16-bit variants expect a slightly different
// grey.
constexpr Color kGrey = Rgb(128, 128, 128);

// What a BMP file holds, before encoding.
struct Spec {
  // Written as the header's own size field, and also selects the layout Encode produces.
  int header = 40;  // 12 (OS/2 1.x), 40, 108 (V4), 124 (V5)
  int width = 3;
  int height = 2;
  int bits = 24;
  // 0 is plain rows, 1 is RLE8, 2 is RLE4 and 3 is bit fields.
  std::uint32_t compression = 0;
  // Only makes the stored height negative; the pixels must be built by Rows with the same flag.
  // The 12-byte header ignores it.
  bool top_down = false;
  std::vector<Color> palette;
  // Zero stands for the full palette of the bit depth, so a shorter palette has to give its count
  // here.
  std::uint32_t colors_used = 0;
  std::vector<std::uint32_t> masks;  // red, green, blue (and alpha) for bit fields
  std::string pixels;                // encoded pixel data, rows as stored
};

// Lays out a 14-byte file header, the info header, any separate masks, the palette and then the
// pixels. Nothing is checked for consistency, so a Spec can also describe a broken file. The plain
// 24-bit picture has its pixels at 14 + 40 = 54 and is 54 + 24 = 78 bytes long.
std::string Encode(const Spec& s) {
  const bool os2 = s.header == 12;
  const size_t palette_bytes = s.palette.size() * (os2 ? 3 : 4);
  // Only the 40-byte header is followed by separate masks; the longer ones hold them inside. For
  // 5-6-5 this adds 3 * 4 = 12 bytes, moving the pixels to 14 + 40 + 12 = 66.
  const size_t masks_bytes = (s.header == 40 && s.compression == 3) ? s.masks.size() * 4 : 0;
  const std::uint32_t offset =
      static_cast<std::uint32_t>(14 + s.header + masks_bytes + palette_bytes);
  Bytes b;
  b.raw("BM").u32(static_cast<std::uint32_t>(offset + s.pixels.size())).u32(0).u32(offset);
  b.u32(static_cast<std::uint32_t>(s.header));
  if (os2) {
    // With the four-byte size field, these four 16-bit fields fill the 12 bytes. There is no room
    // for compression or a colour count.
    b.u16(s.width).u16(s.height).u16(1).u16(s.bits);
  } else {
    b.u32(static_cast<std::uint32_t>(s.width));
    // A negative height marks rows stored from the top down. The cast gives its two's complement
    // form, so -2 is stored as FE FF FF FF.
    b.u32(static_cast<std::uint32_t>(s.top_down ? -s.height : s.height));
    b.u16(1).u16(s.bits).u32(s.compression).u32(static_cast<std::uint32_t>(s.pixels.size()));
    b.u32(2835).u32(2835).u32(s.colors_used).u32(0);
    if (s.header >= 108) {
      // The mask fields exist in these headers whether used or not, so absent masks are written as
      // zero to keep later fields in place.
      for (size_t i = 0; i < 4; ++i) b.u32(i < s.masks.size() ? s.masks[i] : 0);
      b.u32(0x73524742);                                     // sRGB colour space
      for (int i = 0; i < 12; ++i) b.u32(0);                 // end points and gamma
      // The V5 header is 16 bytes longer than V4, so this writes four words for 124 and none for
      // 108.
      for (int i = 0; i < s.header - 108; i += 4) b.u32(0);  // V5 intent and profile
    } else if (masks_bytes) {
      for (std::uint32_t m : s.masks) b.u32(m);
    }
  }
  for (Color c : s.palette) {
    // Palette entries are stored blue first. The longer headers add a fourth, unused byte, which
    // must agree with the entry size used for the offset above.
    b.u8(platform::BlueOf(c)).u8(platform::GreenOf(c)).u8(platform::RedOf(c));
    if (!os2) b.u8(0);
  }
  b.raw(s.pixels);
  return b.data;
}

// Rows padded to four bytes; rows[0] is the top row of the picture.
std::string Rows(const std::vector<std::string>& rows, bool top_down) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    // By default the file starts with the bottom row, so with two rows the first pass takes
    // rows[1]. A row of three 24-bit pixels is 9 bytes and is then padded to 12.
    std::string row = rows[top_down ? i : rows.size() - 1 - i];
    while (row.size() % 4) row += '\0';
    out += row;
  }
  return out;
}

// Returns one row without padding; Rows adds that. The same holds for the row helpers below.
std::string Bgr(std::initializer_list<Color> colors) {
  Bytes b;
  for (Color c : colors) b.u8(platform::BlueOf(c)).u8(platform::GreenOf(c)).u8(platform::RedOf(c));
  return b.data;
}

std::string Bgra(std::initializer_list<std::pair<Color, unsigned>> colors) {
  Bytes b;
  for (auto [c, a] : colors) {
    b.u8(platform::BlueOf(c)).u8(platform::GreenOf(c)).u8(platform::RedOf(c)).u8(a);
  }
  return b.data;
}

std::string Words(std::initializer_list<unsigned> values) {
  Bytes b;
  for (unsigned v : values) b.u16(v);
  return b.data;
}

// Takes numbers rather than a string literal because a literal converted to a string would stop at
// its first zero byte.
std::string Chars(std::initializer_list<unsigned> values) {
  Bytes b;
  for (unsigned v : values) b.u8(v);
  return b.data;
}

// The order matters: the indexed variants spell kPicture as 1 2 3 over 4 0 5.
const std::vector<Color> kSixColours = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey};
// The picture every variant below encodes (3 x 2), except the two-colour one.
const std::vector<std::vector<Color>> kPicture = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}};

struct Variant {
  std::string name;
  Spec spec;
  // Indexed as [y][x] with the top row first, whatever order the file stores.
  std::vector<std::vector<Color>> expected;
};

std::vector<std::vector<Color>> PaletteRows(std::initializer_list<std::initializer_list<int>> idx,
                                            const std::vector<Color>& palette) {
  std::vector<std::vector<Color>> out;
  for (auto row : idx) {
    out.emplace_back();
    for (int i : row) out.back().push_back(palette[static_cast<size_t>(i)]);
  }
  return out;
}

// Each block starts from a fresh Spec, so it sets only what differs from an uncompressed,
// bottom-up, 24-bit picture of 3 x 2.
std::vector<Variant> Variants() {
  std::vector<Variant> v;
  {
    Spec s;
    s.bits = 1;
    s.palette = {kBlack, kWhite};
    s.pixels = Rows({Chars({0xA0}), Chars({0x40})}, false);  // 101 / 010
    v.push_back({"1 bpp", s, PaletteRows({{1, 0, 1}, {0, 1, 0}}, s.palette)});
  }
  {
    Spec s;
    s.bits = 4;
    s.palette = kSixColours;
    s.colors_used = 6;
    // The high half of each byte is the left pixel: 0x12 0x30 gives 1, 2, 3, and the last half
    // byte is unused.
    s.pixels = Rows({Chars({0x12, 0x30}), Chars({0x40, 0x50})}, false);
    v.push_back({"4 bpp", s, kPicture});
  }
  {
    Spec s;
    s.bits = 8;
    s.palette = kSixColours;
    s.colors_used = 6;
    s.pixels = Rows({Chars({1, 2, 3}), Chars({4, 0, 5})}, false);
    v.push_back({"8 bpp", s, kPicture});
  }
  {
    // Indexes beyond a two-entry palette: Windows shows them black.
    Spec s;
    s.bits = 8;
    s.palette = {kWhite, kRed};
    s.colors_used = 2;
    s.pixels = Rows({Chars({1, 0, 200}), Chars({5, 1, 255})}, false);
    v.push_back({"8 bpp short palette", s, {{kRed, kWhite, kBlack}, {kBlack, kRed, kBlack}}});
  }
  {
    Spec s;
    s.bits = 4;
    s.palette = {kWhite, kRed};
    s.colors_used = 2;
    // The half bytes read 1, 0, 15 over 7, 1, 0. Indexes 15 and 7 lie past the two entries and
    // become black, while the last 0 is a real index and stays white.
    s.pixels = Rows({Chars({0x10, 0xF0}), Chars({0x71, 0x00})}, false);
    v.push_back({"4 bpp short palette", s, {{kRed, kWhite, kBlack}, {kBlack, kRed, kWhite}}});
  }
  {
    Spec s;
    s.pixels = Rows({Bgr({kRed, kGreen, kBlue}), Bgr({kWhite, kBlack, kGrey})}, false);
    v.push_back({"24 bpp", s, kPicture});
  }
  {
    Spec s;
    s.top_down = true;
    // The true here has to match top_down: if only one of them were set, the picture would come
    // out upside down.
    s.pixels = Rows({Bgr({kRed, kGreen, kBlue}), Bgr({kWhite, kBlack, kGrey})}, true);
    v.push_back({"24 bpp top-down", s, kPicture});
  }
  {
    // The fourth byte is not alpha for Windows: mixed values must not fade any pixel.
    Spec s;
    s.bits = 32;
    s.pixels = Rows({Bgra({{kRed, 0}, {kGreen, 0x80}, {kBlue, 0xFF}}),
                     Bgra({{kWhite, 0}, {kBlack, 0x10}, {kGrey, 0}})},
                    false);
    v.push_back({"32 bpp with stray alpha bytes", s, kPicture});
  }
  {
    Spec s;
    s.bits = 16;
    // Five bits per channel, red highest. 0x4210 holds 16 in each channel, and 16 of 31 widened to
    // eight bits is 132.
    s.pixels = Rows({Words({0x7C00, 0x03E0, 0x001F}), Words({0x7FFF, 0x0000, 0x4210})}, false);
    v.push_back({"16 bpp 5-5-5", s, {{kRed, kGreen, kBlue}, {kWhite, kBlack, Rgb(132, 132, 132)}}});
  }
  {
    Spec s;
    s.bits = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // Green has six bits here. 0x8410 holds 16, 32, 16: 16 of 31 widens to 132, but 32 of 63 to
    // 130, so the expected grey is not quite neutral.
    s.pixels = Rows({Words({0xF800, 0x07E0, 0x001F}), Words({0xFFFF, 0x0000, 0x8410})}, false);
    v.push_back({"16 bpp bit fields 5-6-5",
                 s,
                 {{kRed, kGreen, kBlue}, {kWhite, kBlack, Rgb(132, 130, 132)}}});
  }
  {
    Spec s;
    s.header = 108;
    s.bits = 32;
    s.compression = 3;
    s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    s.pixels = Rows({Bgra({{kRed, 0xFF}, {kGreen, 0xFF}, {kBlue, 0xFF}}),
                     Bgra({{kWhite, 0xFF}, {kBlack, 0xFF}, {kGrey, 0xFF}})},
                    false);
    v.push_back({"32 bpp V4 header with bit fields", s, kPicture});
  }
  {
    Spec s;
    s.header = 124;
    s.pixels = Rows({Bgr({kRed, kGreen, kBlue}), Bgr({kWhite, kBlack, kGrey})}, false);
    v.push_back({"24 bpp V5 header", s, kPicture});
  }
  {
    // Bottom row: a literal of three (padded to a word); top row: three runs of one.
    Spec s;
    s.bits = 8;
    s.compression = 1;
    s.palette = kSixColours;
    s.colors_used = 6;
    // 00 03 opens the literal and the 00 after its three indexes is the padding. 00 00 ends the
    // row and 00 01 ends the picture. The stream does not go through Rows, since encoded rows have
    // no four-byte padding.
    s.pixels =
        Chars({0x00, 0x03, 4, 0, 5, 0x00, 0x00, 0x00, 0x01, 1, 0x01, 2, 0x01, 3, 0x00, 0x01});
    v.push_back({"RLE8", s, {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}});
  }
  {
    Spec s;
    s.bits = 8;
    s.compression = 1;
    s.palette = kSixColours;
    s.colors_used = 6;
    // Each pair is a count and an index: three of 4 make the white bottom row, then three of 2 the
    // green top row.
    s.pixels = Chars({0x03, 4, 0x00, 0x00, 0x03, 2, 0x00, 0x01});  // runs
    v.push_back({"RLE8 runs", s, {{kGreen, kGreen, kGreen}, {kWhite, kWhite, kWhite}}});
  }
  {
    Spec s;
    s.bits = 4;
    s.compression = 2;
    s.palette = kSixColours;
    s.colors_used = 6;
    // Bottom: literal 4 0 5; top: run of 3 alternating 1 and 2.
    s.pixels = Chars({0x00, 0x03, 0x40, 0x50, 0x00, 0x00, 0x03, 0x12, 0x00, 0x01});
    // The run byte 0x12 alternates its two halves, so three pixels give 1, 2, 1: red, green, red.
    // The literal's three half bytes fill two whole bytes and need no extra padding.
    v.push_back({"RLE4", s, {{kRed, kGreen, kRed}, {kWhite, kBlack, kGrey}}});
  }
  {
    Spec s;
    s.header = 12;
    s.pixels = Rows({Bgr({kRed, kGreen, kBlue}), Bgr({kWhite, kBlack, kGrey})}, false);
    v.push_back({"OS/2 header 24 bpp", s, kPicture});
  }
  {
    Spec s;
    s.header = 12;
    s.bits = 8;
    s.palette = kSixColours;
    // The 12-byte header cannot state a colour count, so an 8-bit file has to carry all 256
    // entries.
    s.palette.resize(256, kBlack);
    s.pixels = Rows({Chars({1, 2, 3}), Chars({4, 0, 5})}, false);
    v.push_back({"OS/2 header 8 bpp", s, kPicture});
  }
  {
    Spec s;
    s.header = 12;
    s.bits = 1;
    s.palette = {kBlue, kWhite};
    // The leftmost pixel is the highest bit: 0x20 is 001 and 0xC0 is 110.
    s.pixels = Rows({Chars({0x20}), Chars({0xC0})}, false);
    v.push_back({"OS/2 header 1 bpp", s, {{kBlue, kBlue, kWhite}, {kWhite, kWhite, kBlue}}});
  }
  return v;
}

class BitmapFiles : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
};

// Both ways of loading: converted at once, and converted when first used.
constexpr Bitmap::Convert kConversions[] = {Bitmap::Convert::Now, Bitmap::Convert::WhenUsed};

TEST_F(BitmapFiles, ReadsEveryVariantAsOpaquePixels) {
  for (const Variant& variant : Variants()) {
    for (const Bitmap::Convert convert : kConversions) {
      SCOPED_TRACE(variant.name + (convert == Bitmap::Convert::Now ? " now" : " when used"));
      // The same name is overwritten on each pass, so every load reads the file just written for
      // it.
      const std::string path = dir.Write("pic.grf", Encode(variant.spec));
      Bitmap bitmap;
      ASSERT_NO_THROW(bitmap.LoadFromFile(path, convert));
      ASSERT_EQ(bitmap.Width(), 3);
      ASSERT_EQ(bitmap.Height(), 2);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
          EXPECT_EQ(bitmap.Pixel(x, y), variant.expected[y][x]) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(BitmapFiles, MissingFileNamesThePathAsWritten) {
  // Starts with a picture of known size and colour, so that the checks at the end can tell whether
  // the failed load touched it.
  Bitmap bitmap(4, 4, kRed);
  // The backslash is deliberate: the error text must repeat the path exactly as the caller gave
  // it, with no separator converted.
  const std::string store_path = (dir / "misc") + "\\panel1.grf";
  try {
    bitmap.LoadFromFile(store_path);
    FAIL() << "loaded a missing file";
  } catch (const platform::EFOpenError& e) {
    EXPECT_EQ(e.ClassName(), "EFOpenError");
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + store_path);
  }
  // A failed load leaves the picture as it was.
  ASSERT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Pixel(3, 3), kRed);
}

TEST_F(BitmapFiles, FolderOrPipeInsteadOfFileCannotBeOpened) {
  Bitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile(dir.Path().string()), platform::EFOpenError);
  // A named pipe with no writer would block a plain open for good.
  const std::string fifo = dir / "pipe.grf";
  // Must be asserted: if no pipe were made, the load would throw the same error for a missing file
  // and the test would pass without trying a pipe.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(bitmap.LoadFromFile(fifo), platform::EFOpenError);
}

// The valid file from which most refused ones are made by one change, so that the change alone is
// the reason for the refusal.
Spec Plain24() {
  Spec s;
  s.pixels = Rows({Bgr({kRed, kGreen, kBlue}), Bgr({kWhite, kBlack, kGrey})}, false);
  return s;
}

// Overwrites the width at byte 18 (14 + 4) and the height at byte 22. The pixels remain those of a
// 3 x 2 picture, and negative sizes go in as two's complement.
std::string WithSize(int width, int height) {
  std::string file = Encode(Plain24());
  Bytes w, h;
  w.u32(static_cast<std::uint32_t>(width));
  h.u32(static_cast<std::uint32_t>(height));
  file.replace(18, 4, w.data);
  file.replace(22, 4, h.data);
  return file;
}

TEST_F(BitmapFiles, RefusesFilesThatAreNotValidPictures) {
  std::string truncated = Encode(Plain24());
  // Three of the five bytes are only row padding; the other two belong to the last pixel, so real
  // picture data is missing.
  truncated.resize(truncated.size() - 5);
  std::string os2_v2 = Encode(Plain24());
  // Byte 14 is the low byte of the header size; the other three are already zero.
  os2_v2[14] = 16;  // the 16-byte OS/2 2.x header
  std::string bad_bits = Encode(Plain24());
  // Byte 28 is the low byte of the bits per pixel: 14 + 4 + 4 + 4 + 2.
  bad_bits[28] = 7;
  Spec rle;
  rle.bits = 8;
  rle.compression = 1;
  rle.palette = kSixColours;
  rle.colors_used = 6;
  rle.pixels = Chars({0x03, 4, 0x00, 0x00, 0x03, 2});  // two rows, no end mark
  // Encoded now because the same Spec gets other pixels on the next line.
  const std::string rle_unended = Encode(rle);
  rle.pixels = Chars({0x00, 0x05, 1, 2, 3});  // a literal of five with three given
  const std::string rle_cut_literal = Encode(rle);
  Spec rle24 = Plain24();
  rle24.compression = 1;  // RLE8 on a 24-bit picture
  Spec fields24 = Plain24();
  fields24.compression = 3;  // bit fields on a 24-bit picture
  // Present so that the file is complete for its compression and only the bit depth is wrong.
  fields24.masks = {0xFF0000, 0xFF00, 0xFF};
  Spec jpeg = Plain24();
  jpeg.compression = 4;
  Spec cut_palette;
  cut_palette.bits = 8;
  cut_palette.palette = kSixColours;
  cut_palette.colors_used = 6;
  std::string palette_cut = Encode(cut_palette);
  palette_cut.resize(14 + 40 + 10);  // the header and two and a half entries
  // The most negative height is a case of its own because negating it, as a top-down height calls
  // for, overflows an int. It is written as -2147483647 - 1 since 2147483648 does not fit an int.
  const struct {
    std::string name;
    std::string bytes;
  } cases[] = {
      {"text", "this is not a picture"},
      {"empty", ""},
      {"magic only", "BM"},
      {"truncated pixels", truncated},
      {"OS/2 2.x header", os2_v2},
      {"7 bits per pixel", bad_bits},
      {"zero width", WithSize(0, 2)},
      {"zero height", WithSize(3, 0)},
      {"negative width", WithSize(-3, 2)},
      {"side too long", WithSize(platform::kMaxBitmapSide + 1, 1)},
      {"area too large", WithSize(16000, 16000)},
      {"absurd size", WithSize(0x7FFFFFFF, 0x7FFFFFFF)},
      {"most negative height", WithSize(3, -2147483647 - 1)},
      {"RLE8 without its end mark", rle_unended},
      {"RLE8 literal cut short", rle_cut_literal},
      {"RLE8 on 24 bits", Encode(rle24)},
      {"bit fields on 24 bits", Encode(fields24)},
      {"JPEG compression", Encode(jpeg)},
      {"palette cut short", palette_cut},
  };
  for (const auto& c : cases) {
    for (const Bitmap::Convert convert : kConversions) {
      SCOPED_TRACE(c.name + (convert == Bitmap::Convert::Now ? " now" : " when used"));
      const std::string path = dir.Write("bad.grf", c.bytes);
      Bitmap bitmap(2, 2, kRed);
      try {
        // Both modes must refuse here: a picture converted later still has its data checked during
        // the load, not at first use.
        bitmap.LoadFromFile(path, convert);
        // Records the failure and carries on, so the checks below and the remaining cases still
        // run.
        ADD_FAILURE() << "loaded";
      } catch (const platform::EInvalidGraphic& e) {
        EXPECT_EQ(e.ClassName(), "EInvalidGraphic");
        EXPECT_EQ(std::string(e.what()), "Bitmap image is not valid");
      }
      ASSERT_EQ(bitmap.Width(), 2);  // the picture held before is untouched
      EXPECT_EQ(bitmap.Pixel(1, 1), kRed);
    }
  }
}

// A picture converted when first used shows the file as it was when loaded, however it is
// reached, and a failed load keeps it (converted or not).
TEST_F(BitmapFiles, PictureConvertedWhenUsedIsTheFileAsLoaded) {
  const std::string path = dir.Write("pic.grf", Encode(Plain24()));
  const std::vector<Color> expected = {kRed, kGreen, kBlue, kWhite, kBlack, kGrey};
  const std::string bad = dir.Write("bad.grf", "not a picture");
  Spec other = Plain24();
  // Same size but all blue, so reading the file again at conversion time would show up as wrong
  // pixels rather than as an error.
  other.pixels = Rows({Bgr({kBlue, kBlue, kBlue}), Bgr({kBlue, kBlue, kBlue})}, false);
  const struct {
    std::string name;
    std::function<std::vector<Color>(Bitmap&)> read;
  } ways[] = {
      {"surface", [](Bitmap& b) { return b.GetSurface().pixels; }},
      {"const surface", [](Bitmap& b) { return std::as_const(b).GetSurface().pixels; }},
      {"pixels",
       [](Bitmap& b) {
         std::vector<Color> v;
         for (int y = 0; y < 2; ++y)
           for (int x = 0; x < 3; ++x) v.push_back(std::as_const(b).Pixel(x, y));
         return v;
       }},
      {"drawn",
       [](Bitmap& b) {
         // The page starts blue, a colour that most of the expected pixels do not have, so a draw
         // that did nothing would fail the comparison.
         Bitmap page(3, 2, kBlue);
         page.GetCanvas().Draw(0, 0, b);
         return page.GetSurface().pixels;
       }},
      {"copied from its canvas",
       [](Bitmap& b) {
         Bitmap page(3, 2, kBlue);
         page.GetCanvas().CopyRect(platform::Rect{0, 0, 3, 2}, std::as_const(b).GetCanvas(),
                                   platform::Rect{0, 0, 3, 2});
         return page.GetSurface().pixels;
       }},
      {"a copy",
       [](Bitmap& b) {
         // Copied before any conversion, so the copy has to take the unconverted data along and
         // convert it itself or share the result.
         Bitmap copy = b;
         return copy.GetSurface().pixels;
       }},
      {"moved",
       [](Bitmap& b) {
         Bitmap moved = std::move(b);
         return moved.GetSurface().pixels;
       }},
      {"resized",
       [](Bitmap& b) {
         // The size stays the same, so the pixels must survive; a resize that ignored the waiting
         // data would lose them.
         b.SetSize(3, 2);
         return b.GetSurface().pixels;
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Bitmap bitmap(4, 4, kRed);
    bitmap.LoadFromFile(path, Bitmap::Convert::WhenUsed);
    EXPECT_EQ(bitmap.Width(), 3);  // known before any conversion
    EXPECT_EQ(bitmap.Height(), 2);
    // Fails while the first picture is still unconverted, so the load may replace the waiting data
    // only once the new file has been accepted.
    EXPECT_THROW(bitmap.LoadFromFile(bad, Bitmap::Convert::WhenUsed), platform::EInvalidGraphic);
    dir.Write("pic.grf", Encode(other));  // the file changes after the load
    EXPECT_EQ(way.read(bitmap), expected);
    // Puts the first picture back for the next way, which loads from the same path.
    dir.Write("pic.grf", Encode(Plain24()));
  }
}

TEST_F(BitmapFiles, SavesAndReloadsTheSamePixels) {
  Bitmap original(5, 3, kGrey);
  original.SetPixel(0, 0, kRed);
  original.SetPixel(4, 2, kBlue);
  // Three different channel values reveal swapped channels, and the marks in two opposite corners
  // reveal a flipped picture.
  original.SetPixel(2, 1, Rgb(1, 2, 3));
  const std::string path = dir / "saved.bmp";
  original.SaveToFile(path);
  Bitmap loaded;
  loaded.LoadFromFile(path);
  ASSERT_EQ(loaded.Width(), 5);
  ASSERT_EQ(loaded.Height(), 3);
  // The pixels are one flat list, so the separate size checks are needed to tell 5 x 3 from 3 x 5.
  EXPECT_EQ(loaded.GetSurface().pixels, original.GetSurface().pixels);
}

TEST(Bitmap, CopiesDrawOnTheirOwnPixels) {
  Bitmap a(2, 2, kWhite);
  Bitmap b = a;
  // Drawing goes through the canvas on purpose: a copied canvas still bound to the source would
  // paint on a. Copy assignment and moving are checked the same way below.
  b.GetCanvas().SetPixel(0, 0, kRed);
  EXPECT_EQ(a.Pixel(0, 0), kWhite);
  EXPECT_EQ(b.Pixel(0, 0), kRed);

  Bitmap c;
  c = b;
  c.GetCanvas().brush_color = kBlue;
  c.GetCanvas().FillRect({0, 0, 2, 2});
  EXPECT_EQ(b.Pixel(1, 1), kWhite);
  EXPECT_EQ(c.Pixel(1, 1), kBlue);

  Bitmap d = std::move(c);
  d.GetCanvas().SetPixel(1, 0, kGreen);
  EXPECT_EQ(d.Pixel(1, 0), kGreen);
  // Blue from the earlier fill shows that the move brought the pixels along, not just the size.
  EXPECT_EQ(d.Pixel(0, 0), kBlue);
}

TEST(Bitmap, PageWithAPictureIsThatPictureDrawnOverBlack) {
  Bitmap exact(3, 2, kRed);
  exact.SetPixel(2, 1, kGreen);
  Bitmap small(2, 1, kBlue);
  Bitmap big(4, 3, kGreen);
  Bitmap keyed(3, 2, kRed);
  // One pixel in the transparent colour; with the flag set below it must be skipped, leaving the
  // page's black at the second position.
  keyed.SetPixel(1, 0, platform::clFuchsia);
  keyed.transparent = true;
  const struct {
    const char* name;
    // A reference avoids copying. The temporary in the empty case lives as long as the array,
    // because brace initialisation of an aggregate extends its lifetime.
    const Bitmap& picture;
    std::vector<Color> expected;  // 3 x 2, row by row
  } cases[] = {
      {"same size", exact, {kRed, kRed, kRed, kRed, kRed, kGreen}},
      {"smaller", small, {kBlue, kBlue, kBlack, kBlack, kBlack, kBlack}},
      {"larger, clipped", big, {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen}},
      {"transparent colour left black", keyed, {kRed, kBlack, kRed, kRed, kRed, kRed}},
      {"empty", Bitmap(), {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap page = platform::PageWith(c.picture, 3, 2);
    ASSERT_EQ(page.Width(), 3);
    ASSERT_EQ(page.Height(), 2);
    // The page does not inherit the flag, even from the picture that has it set.
    EXPECT_FALSE(page.transparent);
    EXPECT_EQ(page.GetSurface().pixels, c.expected);
    // The page is a picture of its own.
    page.SetPixel(0, 0, kWhite);
    EXPECT_NE(c.picture.Pixel(0, 0), kWhite);
  }
}

}  // namespace
