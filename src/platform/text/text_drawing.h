#pragma once
// Text drawn onto a canvas in the canvas's font (a face name, size, colour and style), with
// FreeType faces found through fontconfig. Strings are Windows-1252.
#include <cstdint>
#include <string>

#include "platform/pictures/canvas.h"

namespace platform {

// Draws text with its top-left corner at (x, y); a solid brush fills the text's cell first.
void DrawText(Canvas& canvas, int x, int y, const std::string& text);
int TextWidth(const Font& font, const std::string& text);
int TextHeight(const Font& font);  // the cell's height, the same for every text

// The font file that draws `font`, substitutes included; empty when no font can be found.
// A style the file lacks is synthesised when drawn, so a caller that needs the face itself
// compares the file.
std::string FaceFile(const Font& font);

// How many bytes TextWidth has measured in this process: the cost of laying text out, which
// must grow in proportion to the text and not faster.
std::uint64_t MeasuredTextBytes();

}  // namespace platform
