/*
 * Converts text between Windows-1252 and UTF-8, and upper-cases single Windows-1252 bytes. Both
 * directions pass through a Unicode code point: a byte is looked up and then encoded, or a UTF-8
 * sequence is decoded and then matched to a byte. The two conversions from UTF-8 share these steps
 * and differ only in how they treat what cannot be converted: one leaves it out, the other gives
 * up. Nothing here changes shared state, so calls can come in any order.
 */
#include "platform/base/windows1252.h"

#include <array>

namespace platform {

namespace {

// 0x80-0x9F: the printable characters Windows-1252 puts where Latin-1 has C1 controls.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Three bytes are enough, since the largest value in kHigh is 0x2122. For example, 0x20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the UTF-8 sequence at text[i]. Returns its length, or 0 when it is broken or cut
// off (then `cp` is meaningless).
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(text[i]);
  size_t extra = 0;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F, extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F, extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07, extra = 3;
  } else {
    return 0;  // a stray continuation byte or an invalid lead byte
  }
  // The last continuation byte is at i + extra and must lie inside the text: E2 82 alone gives 0 +
  // 2 >= 2, so it counts as cut off.
  if (i + extra >= text.size() && extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const auto cb = static_cast<unsigned char>(text[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cb & 0x3F);
  }
  return extra + 1;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
    return static_cast<unsigned char>(code_point);
  // The table also holds the five bytes that map to themselves, so U+0081 gives 0x81, while U+0080
  // is not in it and gives nullopt.
  for (size_t k = 0; k < kHigh.size(); ++k) {
    if (kHigh[k] == code_point) return static_cast<unsigned char>(0x80 + k);
  }
  return std::nullopt;
}

std::string Windows1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) AppendUtf8(out, Windows1252ToUnicode(c));
  return out;
}

std::string Utf8ToWindows1252(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) {
      // Skipping just one byte keeps a good character after a broken sequence: E2 41 loses E2 and
      // keeps "A".
      ++i;  // resynchronise on the next byte
      continue;
    }
    i += length;
    // A well-formed character with no Windows-1252 byte is dropped without a placeholder.
    if (const auto byte = UnicodeToWindows1252(cp)) out += static_cast<char>(*byte);
  }
  return out;
}

// All or nothing: one broken sequence or unmappable character discards the whole result. Empty
// text gives an empty string, not nullopt.
std::optional<std::string> Utf8ToWindows1252Exactly(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) return std::nullopt;
    const auto byte = UnicodeToWindows1252(cp);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    i += length;
  }
  return out;
}

char Windows1252ToUpper(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // 0xF7 is the division sign, and subtracting 0x20 would turn it into the multiplication sign
  // 0xD7.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);  // š -> Š
    case 0x9C:
      return static_cast<char>(0x8C);  // œ -> Œ
    case 0x9E:
      return static_cast<char>(0x8E);  // ž -> Ž
    case 0xFF:
      return static_cast<char>(0x9F);  // ÿ -> Ÿ
    default:
      return c;
  }
}

}  // namespace platform
