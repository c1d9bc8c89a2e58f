// The store's Windows-1252 text at the edges: UTF-8 for the window system and back, code
// points for FreeType, letter folding for file names and the upper-case edit box.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/windows1252.h"

namespace {

using platform::Utf8ToWindows1252;
using platform::Windows1252ToUtf8;

TEST(Windows1252, ConvertsBothWays) {
  struct Case {
    const char* what;
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"ascii", "Brindock 1.0", "Brindock 1.0"},
      {"latin-1 letters",
       "Espa\xF1"
       "a \xC9t\xE9",
       "Espa\xC3\xB1"
       "a \xC3\x89t\xC3\xA9"},
      {"euro and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252);
    EXPECT_EQ(platform::Utf8ToWindows1252Exactly(c.utf8), c.cp1252);
  }
}

// The five bytes the code page leaves unassigned are the C1 controls of the same value, as
// Windows maps them, so they survive every round trip.
TEST(Windows1252, TheUnassignedBytesAreTheirC1Controls) {
  for (const unsigned byte : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du}) {
    SCOPED_TRACE(byte);
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(platform::Windows1252ToUnicode(static_cast<unsigned char>(byte)), char32_t(byte));
    EXPECT_EQ(platform::UnicodeToWindows1252(byte), static_cast<unsigned char>(byte));
    const std::string utf8 = Windows1252ToUtf8(one);
    EXPECT_EQ(utf8, std::string({'\xC2', static_cast<char>(byte)}));
    EXPECT_EQ(Utf8ToWindows1252(utf8), one);
    EXPECT_EQ(platform::Utf8ToWindows1252Exactly(utf8), one);
    EXPECT_EQ(platform::Windows1252ToUpper(one[0]), one[0]);
  }
  // Every byte goes round.
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(one)), one) << b;
  }
}

TEST(Windows1252, WhatHasNoCounterpartIsDropped) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp1252;
  };
  const Case cases[] = {
      {"letter outside the code page", "a\xD0\x96z", "az"},  // Cyrillic Zhe
      {"four-byte character", "a\xF0\x9F\x98\x80z", "az"},   // an emoji
      {"stray continuation byte", "a\x80z", "az"},
      {"cut-off sequence at the end", "az\xC3", "az"},
      {"broken sequence", "a\xC3z", "az"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252);
    EXPECT_EQ(platform::Utf8ToWindows1252Exactly(c.utf8), std::nullopt);
  }
}

TEST(Windows1252, FoldsLettersAsCharUpperDoes) {
  const struct {
    char lower, upper;
  } cases[] = {{'a', 'A'},       {'z', 'Z'},       {'\xE9', '\xC9'}, {'\xFE', '\xDE'},
               {'\x9A', '\x8A'}, {'\x9C', '\x8C'}, {'\x9E', '\x8E'}, {'\xFF', '\x9F'},
               {'\xF7', '\xF7'}, {'\xDF', '\xDF'}, {'\xB5', '\xB5'}, {'1', '1'}};
  for (const auto& c : cases) EXPECT_EQ(platform::Windows1252ToUpper(c.lower), c.upper) << c.lower;
}

}  // namespace
