#pragma once
// Checks of single store files with the readers the program uses. Each returns the problem's
// text, or an empty string when the file is good. Paths are native paths of existing files.
#include <string>

namespace check {

// A BMP picture the program can load; when width and height are given (not 0) it must have
// exactly that size.
std::string CheckPicture(const std::string& path, int width = 0, int height = 0);
// A strip font with all of its 98 cells.
std::string CheckStripFont(const std::string& path);
// An AVI clip whose video decodes.
std::string CheckClip(const std::string& path);
// A RIFF/WAVE sound with a usable "fmt " chunk and a "data" chunk.
std::string CheckSound(const std::string& path);

}  // namespace check
