#pragma once
// Windows-1252 is the store's single-byte text encoding. Every conversion to and from it, and
// the letter folding that Windows' CharUpper does, lives here: window titles and message boxes
// (UTF-8), typed text (UTF-8 back to bytes), FreeType and fontconfig (UTF-32, UTF-8) and file
// names (matched without case, whether the disc stored them as bytes or as UTF-8).
#include <optional>
#include <string>

namespace platform {

// The Unicode code point of a Windows-1252 byte. The five unassigned bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does, so every byte
// survives a round trip.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, when the code page has one.
std::optional<unsigned char> UnicodeToWindows1252(char32_t code_point);

// UTF-8 form of a Windows-1252 string.
std::string Windows1252ToUtf8(const std::string& text);

// Windows-1252 form of UTF-8 text. Characters without a Windows-1252 byte, and broken or
// cut-off sequences, are dropped.
std::string Utf8ToWindows1252(const std::string& text);

// The Windows-1252 form of UTF-8 text only when it is valid UTF-8 and every character has a
// byte; otherwise nothing.
std::optional<std::string> Utf8ToWindows1252Exactly(const std::string& text);

// Upper case of a Windows-1252 letter: a-z, the accented letters 0xE0-0xFE except the
// division sign, and the letters š, œ, ž, ÿ. Everything else is returned unchanged (ß and µ
// have no single-byte capital).
char Windows1252ToUpper(char c);

}  // namespace platform
