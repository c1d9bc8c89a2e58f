#pragma once
// Writes pictures as PNG files (screenshots, replays): 24-bit RGB, no time or text chunks, so
// the same pixels always give the same bytes.
#include <string>

#include "platform/surface.h"

namespace platform {

// Raises platform::Error (EInOutError) when the file cannot be written.
void WritePng(const std::string& native_path, const Surface& picture);

}  // namespace platform
