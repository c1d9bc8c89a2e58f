// 24-bit rows are converted several pixels at a time, and a picture is decoded over the pixels
// the bitmap already holds: every width must come out as a byte-by-byte reading gives it, and
// a refused file must leave the picture held untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "platform/pictures/bitmap_decode.h"

namespace platform {
namespace {

void Put32(std::string& s, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A 24-bit BMP of random pixels. With `cut_padding` the file ends right after the last stored
// row's pixels, as some writers leave it.
std::string Random24(int width, int height, bool top_down, bool cut_padding, std::mt19937& rng) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  std::string s(54 + stride * height, '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put32(s, 10, 54);
  Put32(s, 14, 40);
  Put32(s, 18, static_cast<std::uint32_t>(width));
  Put32(s, 22, static_cast<std::uint32_t>(top_down ? -height : height));
  s[26] = 1;
  s[28] = 24;
  for (size_t i = 54; i < s.size(); ++i) s[i] = static_cast<char>(rng());
  if (cut_padding) s.resize(s.size() - (stride - static_cast<size_t>(width) * 3));
  return s;
}

// The pixel as a plain reading of its three bytes gives it.
Color Expected(const std::string& file, int width, int height, bool top_down, int x, int y) {
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  const size_t row = static_cast<size_t>(top_down ? y : height - 1 - y);
  const auto* p = reinterpret_cast<const unsigned char*>(file.data()) + 54 + row * stride + 3 * x;
  return Rgb(p[2], p[1], p[0]);
}

TEST(BitmapRows, EveryWidthOf24BitRowsMatchesAByteReading) {
  std::mt19937 rng(7);
  for (int width = 1; width <= 41; ++width) {
    for (bool top_down : {false, true}) {
      for (bool cut : {false, true}) {
        SCOPED_TRACE("width " + std::to_string(width) + (top_down ? " top-down" : "") +
                     (cut ? " without its last padding" : ""));
        const int height = 3;
        const std::string file = Random24(width, height, top_down, cut, rng);
        // A copy of exactly the file's bytes, so a read past its end is a fault under ASan.
        std::vector<unsigned char> bytes(file.begin(), file.end());
        const Surface s = DecodeBmp(bytes.data(), bytes.size());
        ASSERT_EQ(s.width, width);
        ASSERT_EQ(s.height, height);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(s.At(x, y), Expected(file, width, height, top_down, x, y)) << x << "," << y;
      }
    }
  }
}

// The fast way (x86) and the portable way, which every other machine takes, on the same rows:
// every width, and rows that start at every byte offset of a word.
TEST(BitmapRows, TheFastAndThePortableRowsAgree) {
  std::mt19937 rng(11);
  for (int width = 1; width <= 70; ++width) {
    for (int offset = 0; offset < 4; ++offset) {
      SCOPED_TRACE("width " + std::to_string(width) + " at offset " + std::to_string(offset));
      // Exactly the row's bytes after the offset, so a read past them is a fault under ASan.
      std::vector<unsigned char> bytes(offset + 3 * static_cast<size_t>(width));
      for (auto& b : bytes) b = static_cast<unsigned char>(rng());
      const unsigned char* row = bytes.data() + offset;
      std::vector<Color> fast(width, 0xDEADBEEF), portable(width, 0xDEADBEEF);
      ConvertRow24(row, fast.data(), width);
      ConvertRow24Portable(row, portable.data(), width);
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(portable[x], Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x])) << x;
        ASSERT_EQ(fast[x], portable[x]) << x;
      }
    }
  }
}

class BitmapOverHeld : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("brindock-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(BitmapOverHeld, ANewPictureReplacesTheHeldOneWhateverItsSize) {
  std::mt19937 rng(11);
  const std::string big = Random24(40, 30, false, false, rng);
  const std::string small = Random24(9, 5, true, false, rng);
  Bitmap b;
  b.LoadFromFile(Write("big.bmp", big));
  b.LoadFromFile(Write("small.bmp", small));
  ASSERT_EQ(b.Width(), 9);
  ASSERT_EQ(b.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(b.Pixel(x, y), Expected(small, 9, 5, true, x, y));
  b.LoadFromFile(Write("big2.bmp", big));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(b.Pixel(x, y), Expected(big, 40, 30, false, x, y));
}

TEST_F(BitmapOverHeld, ARefusedFileLeavesTheHeldPictureUntouched) {
  std::mt19937 rng(13);
  const std::string good = Random24(16, 8, false, false, rng);
  std::string truncated = Random24(16, 8, false, false, rng);
  truncated.resize(truncated.size() - 20);
  // An 8-bit run-length picture whose stream breaks off after some pixels were decoded.
  std::string rle(54 + 1024, '\0');
  rle[0] = 'B';
  rle[1] = 'M';
  Put32(rle, 10, 54 + 1024);
  Put32(rle, 14, 40);
  Put32(rle, 18, 16);
  Put32(rle, 22, 8);
  rle[26] = 1;
  rle[28] = 8;
  Put32(rle, 30, 1);  // RLE8
  for (int i = 0; i < 256; ++i) rle[54 + 4 * i + 2] = static_cast<char>(i);
  rle += std::string("\x10\x05\x10\x07", 4);  // two runs, then no end mark

  Bitmap b;
  b.LoadFromFile(Write("good.bmp", good));
  const Surface held = b.GetSurface();
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"truncated.bmp", truncated}, {"rle.bmp", rle}}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(b.LoadFromFile(Write(name, bytes)), EInvalidGraphic);
    EXPECT_EQ(b.Width(), held.width);
    EXPECT_EQ(b.Height(), held.height);
    EXPECT_EQ(b.GetSurface().pixels, held.pixels);
  }
}

}  // namespace
}  // namespace platform
