/*
 * Lists the font faces the generator depends on and stops the run when one of them can't be had.
 * Faces drawn into pictures are tested through fontconfig, which must pick each one's own file,
 * while the faces copied into the store are looked up by file name in fixed folders.
 * RequireListedFace closes the gap between the list and the drawing code: a face it lets through
 * is in DrawnFaces, so a CheckDrawnFaces call on that list at the start has already covered it.
 */
#include "storegen/faces.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/pictures/canvas.h"
#include "platform/text/text_drawing.h"

namespace storegen {
namespace fs = std::filesystem;

namespace {
constexpr const char* kCore = "fonts-dejavu-core";
constexpr const char* kExtra = "fonts-dejavu-extra";
}  // namespace

const std::vector<NeededFace>& DrawnFaces() {
  static const std::vector<NeededFace> faces = {
      {"DejaVu Sans", 0, "DejaVuSans.ttf", kCore},
      {"DejaVu Sans", platform::fsBold, "DejaVuSans-Bold.ttf", kCore},
      {"DejaVu Serif", platform::fsBold, "DejaVuSerif-Bold.ttf", kCore},
      {"DejaVu Serif", platform::fsItalic, "DejaVuSerif-Italic.ttf", kExtra},
  };
  return faces;
}

const NeededFace kProductFace{"Liberation Sans Narrow", 0, "LiberationSansNarrow-Regular.ttf",
                              "fonts-liberation"};
const NeededFace kDescriptionFace{"DejaVu Sans Condensed", 0, "DejaVuSansCondensed.ttf", kExtra};
const NeededFace kHandFace{"DejaVu Serif", platform::fsItalic, "DejaVuSerif-Italic.ttf", kExtra};

const std::vector<std::string>& SystemFontFolders() {
  static const std::vector<std::string> folders = {"/usr/share/fonts/truetype/liberation",
                                                   "/usr/share/fonts/truetype/dejavu",
                                                   "/usr/share/fonts/TTF"};
  return folders;
}

std::string Describe(const NeededFace& face) {
  std::string name = face.family;
  if (face.style & platform::fsBold) name += " Bold";
  if (face.style & platform::fsItalic) name += " Italic";
  return name + " (" + face.file + ", package " + face.package + ")";
}

std::string FindFontFile(const NeededFace& face, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const fs::path p = fs::path(folder) / face.file;
    // With the error_code overload a folder that does not exist just counts as a miss and the
    // search moves on; the throwing overload could end it early.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  throw std::runtime_error(Describe(face) + " not found");
}

void CheckDrawnFaces(const std::vector<NeededFace>& faces) {
  for (const NeededFace& face : faces) {
    platform::Font font;
    font.name = face.family;
    font.size = 10;
    font.style = face.style;
    const std::string file = platform::FaceFile(font);
    // Only the file name is compared, so the face may be installed in whatever folder fontconfig
    // knows.
    if (fs::path(file).filename() == face.file) continue;
    throw std::runtime_error(Describe(face) + " not found (fontconfig draws it from " +
                             (file.empty() ? std::string("no file") : file) + ")");
  }
}

void RequireListedFace(const std::string& family, unsigned style) {
  const auto& faces = DrawnFaces();
  const bool listed = std::any_of(faces.begin(), faces.end(), [&](const NeededFace& f) {
    return f.family == family && f.style == style;
  });
  if (!listed) {
    // A logic_error, because the remedy is an entry in DrawnFaces and not an installed package.
    throw std::logic_error("the artwork draws " + family + " in style " + std::to_string(style) +
                           ", which the generator's face list lacks");
  }
}

}  // namespace storegen
