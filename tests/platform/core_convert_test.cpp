/*
 * Checks which texts platform::StrToInt accepts as integers, with one table that serves both
 * outcomes: a row with a value must convert to it, and a row without one must throw EConvertError
 * quoting the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/convert.h"
#include "platform/base/errors.h"

namespace {

struct Case {
  std::string text;
  std::optional<int> value;  // nullopt: refused
};

TEST(StrToInt, AcceptsAndRefusesFieldsLikeTheOriginal) {
  // Leading spaces pass, but a trailing space or a leading tab does not. Hex may fill all 32 bits,
  // so $FFFFFFFF wraps to -1, while $100000000 is refused.
  const Case cases[] = {
      {"10", 10},
      {" 10", 10},
      {"   -7", -7},
      {"010", 10},
      {"+5", 5},
      {"-5", -5},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"0x1A", 26},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"10 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"1O", std::nullopt},
      {"\t10", std::nullopt},
      {"1 0", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$G", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    if (c.value) {
      EXPECT_EQ(platform::StrToInt(c.text), *c.value);
    } else {
      try {
        platform::StrToInt(c.text);
        // Reached only when nothing was thrown; the failure is recorded and the loop goes on.
        ADD_FAILURE() << "accepted";
      } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.ClassName(), "EConvertError");
        EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
      }
    }
  }
}

}  // namespace
