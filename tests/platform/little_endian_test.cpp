// Little-endian integers read from and written to explicit bytes. The helpers build every
// value from its bytes, so what holds here holds on a big-endian machine; bytes of 0x80 and
// above catch a sign extended from a plain char, and odd offsets an aligned load.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/little_endian.h"

namespace platform {
namespace {

// Bytes with every high bit pattern, kept as plain char (signed on x86, unsigned on arm64).
const char kBytes[] = {'\x11', '\x22', '\x80', '\xFF', '\x7F', '\x01', '\xFE', '\x00', '\x99'};

TEST(LittleEndian, LoadsTakeTheFirstByteAsTheLowest) {
  struct Case {
    int at;
    std::uint16_t le16;
    std::uint32_t le32;
  };
  const Case cases[] = {
      {0, 0x2211, 0xFF802211u}, {1, 0x8022, 0x7FFF8022u}, {2, 0xFF80, 0x017FFF80u},
      {3, 0x7FFF, 0xFE017FFFu}, {4, 0x017F, 0x00FE017Fu}, {5, 0xFE01, 0x9900FE01u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.at));
    EXPECT_EQ(LoadLe16(kBytes + c.at), c.le16);
    EXPECT_EQ(LoadLe32(kBytes + c.at), c.le32);
  }
}

TEST(LittleEndian, StoresAndAppendsWriteTheLowestByteFirst) {
  const std::uint32_t values[] = {0u, 1u, 0x80u, 0x12345678u, 0x80000000u, 0xFFFFFFFEu};
  for (std::uint32_t v : values) {
    SCOPED_TRACE(v);
    const std::array<unsigned char, 4> want = {
        static_cast<unsigned char>(v % 256), static_cast<unsigned char>(v / 256 % 256),
        static_cast<unsigned char>(v / 65536 % 256), static_cast<unsigned char>(v / 16777216)};
    for (int at = 0; at < 4; ++at) {
      std::array<unsigned char, 9> buffer{};
      buffer.fill(0xAA);
      StoreLe32(buffer.data() + at, v);
      for (int i = 0; i < 9; ++i)
        EXPECT_EQ(buffer[i], i >= at && i < at + 4 ? want[i - at] : 0xAA) << "byte " << i;
      EXPECT_EQ(LoadLe32(buffer.data() + at), v);
      StoreLe16(buffer.data() + at + 1, static_cast<std::uint16_t>(v));
      EXPECT_EQ(buffer[at + 1], want[0]);
      EXPECT_EQ(buffer[at + 2], want[1]);
      EXPECT_EQ(LoadLe16(buffer.data() + at + 1), static_cast<std::uint16_t>(v));
    }
    std::string text = "x";
    AppendLe32(text, v);
    AppendLe16(text, static_cast<std::uint16_t>(v >> 16));
    std::vector<std::uint8_t> bytes;
    AppendLe32(bytes, v);
    ASSERT_EQ(text.size(), 7u);
    ASSERT_EQ(bytes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(static_cast<unsigned char>(text[1 + i]), want[i]);
      EXPECT_EQ(bytes[i], want[i]);
    }
    EXPECT_EQ(static_cast<unsigned char>(text[5]), want[2]);
    EXPECT_EQ(static_cast<unsigned char>(text[6]), want[3]);
  }
}

}  // namespace
}  // namespace platform
