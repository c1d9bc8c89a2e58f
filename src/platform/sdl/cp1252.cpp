/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 up equal
 * their code points, so kHigh covers 0x80..0x9F alone: one direction indexes it, the other
 * searches it. Neither direction reports an error: an undefined byte becomes '?', while a
 * character without a byte is left out.
 */
#include "platform/sdl/cp1252.h"

#include <cstdint>

namespace platform {
namespace {

// Code points of 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Handles code points up to 0xFFFF, which covers all of kHigh. 0x20AC takes the last branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, since a sign-extended char would turn bytes from 0x80 up into huge code points.
  for (unsigned char b : text) {
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
    AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    char32_t c = 0;
    int extra = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3;
    } else {
      ++i;  // a stray continuation byte
      continue;
    }
    // Keeps text[i + k] below inside the string.
    if (extra && i + extra >= text.size()) break;  // cut off at the end
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    // A broken sequence loses its lead byte only: C3 41 still yields 'A'.
    i += ok ? extra + 1 : 1;
    if (!ok) continue;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    // c is at least 0x80 here, so the zero entries cannot match.
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == c) {
        out += static_cast<char>(0x80 + k);
        break;
      }
  }
  return out;
}

}  // namespace platform
