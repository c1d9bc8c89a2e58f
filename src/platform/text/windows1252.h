#pragma once
// Windows-1252 is the store's single-byte text encoding. These helpers convert at the edges
// (FreeType, fontconfig) and fold letters the way the system's CharUpper does.
#include <string>

namespace platform {

// The Unicode code point of a Windows-1252 byte. The five unassigned bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does.
char32_t Windows1252ToUnicode(unsigned char byte);

// UTF-8 form of a Windows-1252 string.
std::string Windows1252ToUtf8(const std::string& text);

// Upper case of a Windows-1252 letter: a-z, the accented letters 0xE0-0xFE except the
// division sign, and the letters š, œ, ž, ÿ. Everything else is returned unchanged (ß and µ
// have no single-byte capital).
char Windows1252ToUpper(char c);

}  // namespace platform
