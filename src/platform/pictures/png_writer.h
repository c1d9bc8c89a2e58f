#pragma once
// Writes pictures as PNG files (screenshots, replays): 24-bit RGB, no time or text chunks, so
// the same pixels always give the same bytes.
#include <string>

#include "platform/pictures/surface.h"

namespace platform {

// The PNG file's bytes. Raises EInOutError for an empty picture.
std::string EncodePng(const Surface& picture);

// Writes a new file in place of anything named `native_path` (a link there is replaced, never
// followed). Raises platform::Error (EInOutError) when the file cannot be written, and then
// leaves no part of it.
void WritePng(const std::string& native_path, const Surface& picture);

}  // namespace platform
