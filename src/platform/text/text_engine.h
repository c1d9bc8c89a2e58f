#pragma once
// FreeType faces at a pixel size, and the glyphs rendered from them, cached for the life of
// the program: the same few faces draw every hint and name, so each glyph is rendered once.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pictures/canvas.h"
#include "platform/text/font_library.h"

namespace platform {

// A rendered glyph: coverage 0-255, placed relative to the pen on the baseline.
struct GlyphImage {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  int advance = 0;  // whole pixels, as GDI advances
  std::vector<std::uint8_t> coverage;
};

// One face at one pixel em, with the synthetic styles its file lacks.
class SizedFace {
 public:
  SizedFace(FT_Library library, const FaceSource& source, int pixel_em, bool embolden, bool slant);
  bool Ok() const { return face_ != nullptr; }

  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int Height() const { return ascent_ + descent_; }
  int PixelEm() const { return pixel_em_; }
  // The glyph of a Windows-1252 byte.
  const GlyphImage& Glyph(unsigned char byte);
  int Width(const std::string& text);

 private:
  struct FaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
  };
  void Render(unsigned char byte, GlyphImage& out);

  FT_Library library_;
  std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter> face_;
  int pixel_em_;
  bool embolden_ = false;
  bool slant_ = false;
  enum class Mapping { Unicode, Symbol, Bytes } mapping_ = Mapping::Bytes;
  int ascent_ = 0;
  int descent_ = 0;
  std::array<std::unique_ptr<GlyphImage>, 256> glyphs_;
};

class TextEngine {
 public:
  static TextEngine& Get();
  // The face that draws `font`; nullptr when no font at all can be opened.
  SizedFace* FaceFor(const Font& font);

 private:
  TextEngine();
  struct LibraryDeleter {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
  };
  // Declared first so that it is destroyed after the faces.
  std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> library_;
  std::map<std::string, std::unique_ptr<SizedFace>> faces_;  // by file, index, size, synthesis
  std::unordered_map<std::string, SizedFace*> by_font_;      // by face name, size, style
  unsigned generation_ = 0;
  // The last font asked for: consecutive calls with the same font skip the lookups.
  std::string last_name_;
  int last_size_ = 0;
  unsigned last_style_ = 0;
  SizedFace* last_face_ = nullptr;
  bool last_valid_ = false;
};

}  // namespace platform
