// Window titles and message boxes get UTF-8 made from the store's Windows-1252 strings, and
// typed text comes back as Windows-1252.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/cp1252.h"

namespace {

TEST(Cp1252, ConvertsBothWays) {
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
    EXPECT_EQ(platform::Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, WhatHasNoCounterpartIsReplacedOrDropped) {
  // Bytes Windows-1252 leaves undefined show as a question mark.
  EXPECT_EQ(platform::Cp1252ToUtf8("a\x81z"), "a?z");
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
    EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

}  // namespace
