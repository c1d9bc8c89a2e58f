#pragma once
// Store strings are Windows-1252 bytes; the window system speaks UTF-8.
#include <string>

namespace platform {

std::string Cp1252ToUtf8(const std::string& text);
// Characters without a Windows-1252 form are dropped.
std::string Utf8ToCp1252(const std::string& text);

}  // namespace platform
