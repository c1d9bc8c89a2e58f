#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// Integer conversion with the original rules: optional leading blanks, an optional sign, then
// decimal digits or "$" (or "0x") and hexadecimal digits, and nothing after them; the value
// must fit in 32 bits. Anything else raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

}  // namespace platform
