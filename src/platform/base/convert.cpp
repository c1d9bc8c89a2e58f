/*
 * Converts text to a signed 32-bit integer, accepting leading blanks, one sign and a "$" or "0x"
 * prefix for hexadecimal. Other characters, trailing blanks included, and values out of range
 * raise EConvertError with the whole text.
 */
#include "platform/base/convert.h"

#include <string>

#include "platform/base/errors.h"

namespace platform {

std::int32_t StrToInt(std::string_view text) {
  const auto fail = [&]() -> std::int32_t {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  };
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Empty text, a bare sign or a bare prefix would otherwise skip the loop and return 0.
  if (i >= text.size()) return fail();

  // Decimal values must fit a signed 32-bit integer; hexadecimal ones are a 32-bit pattern
  // ("$FFFFFFFF" is -1), as the original conversion reads them.
  const std::uint64_t limit =
      base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return fail();
    }
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Checking after each digit keeps value within 32 bits, so the next 64-bit multiplication
    // cannot overflow.
    if (value > limit) return fail();
  }
  // Negating in unsigned 64 bits and keeping the low 32 lets "-2147483648" through without signed
  // overflow.
  const auto bits = static_cast<std::uint32_t>(negative ? (0 - value) : value);
  return static_cast<std::int32_t>(bits);
}

}  // namespace platform
