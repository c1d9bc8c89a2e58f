#pragma once
// The store's font files (Windows AddFontResource / RemoveFontResource).
#include <string>

namespace platform {

// Makes the faces of a font file available by family name for as long as the program runs
// (TrueType, OpenType or Windows .FNT, whatever the extension). The path is a store path,
// relative to the current folder unless absolute. Failures are not reported.
bool AddFontResource(const std::string& store_path);
bool RemoveFontResource(const std::string& store_path);

}  // namespace platform
