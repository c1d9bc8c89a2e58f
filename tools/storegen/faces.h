#pragma once
// The faces the sample store is drawn with and the font files it copies. Each comes from a
// Debian font package; when one is missing the generator stops, because any other face would
// draw another store than the one every other machine draws.
#include <string>
#include <vector>

namespace storegen {

struct NeededFace {
  std::string family;   // as fontconfig names it
  unsigned style = 0;   // platform::fsBold, platform::fsItalic
  std::string file;     // the file that holds this face and style
  std::string package;  // the Debian package that installs the file
};

// The faces text is drawn in (artwork and strip fonts), found through fontconfig.
const std::vector<NeededFace>& DrawnFaces();
// The faces copied into the store as its font files.
extern const NeededFace kProductFace;      // misc/product.fnt
extern const NeededFace kDescriptionFace;  // misc/desc.fnt
extern const NeededFace kHandFace;         // misc/hand.fnt

// The folders the font packages install into (Debian's, and the one other systems use).
const std::vector<std::string>& SystemFontFolders();

// "DejaVu Serif Italic (DejaVuSerif-Italic.ttf, package fonts-dejavu-extra)"
std::string Describe(const NeededFace& face);

// The path of face.file in the first of `folders` that holds it. Raises std::runtime_error
// "<face> not found" otherwise.
std::string FindFontFile(const NeededFace& face, const std::vector<std::string>& folders);

// Raises std::runtime_error "<face> not found (fontconfig draws it from <file>)" for the first
// face that fontconfig would not draw from its own file: a missing family is substituted, and
// a missing style is synthesised from another file.
void CheckDrawnFaces(const std::vector<NeededFace>& faces);

// Raises std::logic_error unless (family, style) is one of DrawnFaces(): every face the
// artwork draws is checked before the first picture.
void RequireListedFace(const std::string& family, unsigned style);

}  // namespace storegen
