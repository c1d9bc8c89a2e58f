/*
 * Rewrites a string byte by byte into a new one for a given place in a page. Text and Native share
 * Escape for the markup characters and differ in the remaining bytes: Text converts or replaces
 * those outside printable ASCII, while Native copies them. Url and Id keep what Alnum and a short
 * list of marks allow and write other bytes as two kHex digits.
 */
#include "html.h"

#include "platform/base/windows1252.h"

namespace shots::html {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The escape for one byte, or nullptr when it stands as it is.
const char* Escape(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string Text(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (const char* e = Escape(ch))
      out += e;
    else if ((c < 0x20 && c != '\t') || c == 0x7F)
      out += "\xEF\xBF\xBD";
    else if (c < 0x80)
      out += ch;
    else
      out += platform::Windows1252ToUtf8(std::string(1, ch));
  }
  return out;
}

std::string Native(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    if (const char* e = Escape(ch))
      out += e;
    else
      out += ch;
  }
  return out;
}

std::string Url(const std::string& file) {
  std::string out;
  for (const char ch : file) {
    // Unsigned, since a byte from 0x80 up could be a negative char, and its high digit would then
    // index before the start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (Alnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Id(const std::string& name) {
  std::string out;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (Alnum(c) || c == '-' || c == '_') {
      out += ch;
    } else {
      // A dot in the name is escaped as well, so a dot in the result can only start an escape:
      // "a.b" gives "a.2Eb" and "a b" gives "a.20b".
      out += '.';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace shots::html
