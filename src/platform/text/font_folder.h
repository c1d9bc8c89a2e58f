#pragma once
// Adding a whole folder of font files as application fonts, file by file in name order, from
// fontconfig's cache of the folder.
#include <fontconfig/fontconfig.h>

#include <string>

namespace platform {

// Adds every face of every file directly in `folder` to the configuration's application fonts,
// exactly as adding the files one by one in name order would (the same faces with the same
// properties, in the same order; no rejection rules apply, so raster faces stay). The faces
// come from fontconfig's cache of the folder, which fontconfig writes on first use and renews
// when the folder changes: opening some sixty font files with FreeType at every start costs
// several milliseconds. Without a cache the files are added one by one. A missing folder adds
// nothing.
void AddFolderFonts(FcConfig* config, const std::string& folder);

// The same, always file by file (the reference the cached way must match).
void AddFolderFontsFileByFile(FcConfig* config, const std::string& folder);

}  // namespace platform
