#include "platform/text/text_engine.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/windows1252.h"
#include "platform/text/pixel_em.h"

namespace platform {

namespace {

int RoundDiv(long long a, long long b) {
  return static_cast<int>((a + b / 2) / b);
}

}  // namespace

SizedFace::SizedFace(FT_Library library, const FaceSource& source, int pixel_em, bool bold,
                     bool italic)
    : library_(library), pixel_em_(pixel_em) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, source.file.c_str(), source.index, &face) != 0) return;
  face_.reset(face);

  // The styles the face lacks are synthesized. The face itself says what it is: fontconfig
  // reports an emboldened regular face as bold.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool face_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) ||
                         (os2 && os2->version != 0xFFFF && os2->usWeightClass >= 600);
  embolden_ = bold && !face_bold;
  slant_ = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);

  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    mapping_ = Mapping::Unicode;
  } else if (face->num_charmaps > 0) {
    // Windows .FNT faces and symbol fonts: the charmap is indexed by the code page byte.
    FT_Set_Charmap(face, face->charmaps[0]);
    mapping_ =
        face->charmaps[0]->encoding == FT_ENCODING_MS_SYMBOL ? Mapping::Symbol : Mapping::Bytes;
  }

  if (FT_IS_SCALABLE(face)) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_em));
    // Cell metrics as GDI takes them: the Windows ascent and descent of the OS/2 table.
    const long long upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    long long asc = face->ascender;
    long long desc = -static_cast<long long>(face->descender);
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
    ascent_ = RoundDiv(asc * pixel_em, upem);
    descent_ = RoundDiv(std::max(0LL, desc) * pixel_em, upem);
  } else if (face->num_fixed_sizes > 0) {
    // A raster face: the strike whose em is nearest (a .FNT strike's y_ppem is its em, so
    // MS Sans Serif 8 pt, 11 px em, is the 13-pixel cell).
    int best = 0;
    long best_diff = -1;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      const long em = (face->available_sizes[i].y_ppem + 32) >> 6;
      const long diff = std::labs(em - pixel_em);
      if (best_diff < 0 || diff < best_diff) {
        best = i;
        best_diff = diff;
      }
    }
    FT_Select_Size(face, best);
    ascent_ = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    descent_ = static_cast<int>((-face->size->metrics.descender + 32) >> 6);
  }
  if (ascent_ + descent_ <= 0) ascent_ = pixel_em;
}

const GlyphImage& SizedFace::Glyph(unsigned char byte) {
  auto& slot = glyphs_[byte];
  if (!slot) {
    slot = std::make_unique<GlyphImage>();
    Render(byte, *slot);
  }
  return *slot;
}

int SizedFace::Width(const std::string& text) {
  int width = 0;
  for (unsigned char c : text) width += Glyph(c).advance;
  return width;
}

void SizedFace::Render(unsigned char byte, GlyphImage& out) {
  FT_Face face = face_.get();
  if (!face) return;
  FT_UInt index = 0;
  switch (mapping_) {
    case Mapping::Unicode:
      index = FT_Get_Char_Index(face, Windows1252ToUnicode(byte));
      break;
    case Mapping::Symbol:
      index = FT_Get_Char_Index(face, 0xF000u | byte);
      if (index == 0) index = FT_Get_Char_Index(face, byte);
      break;
    case Mapping::Bytes:
      index = FT_Get_Char_Index(face, byte);
      break;
  }
  // A character the face lacks draws its default glyph, as GDI does.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 &&
      (index == 0 || FT_Load_Glyph(face, 0, FT_LOAD_DEFAULT) != 0)) {
    return;
  }
  FT_GlyphSlot glyph = face->glyph;
  if (slant_ && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // about 11 degrees, as GDI's italic
    FT_Outline_Transform(&glyph->outline, &shear);
  }
  if (glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return;
  }
  out.advance = static_cast<int>((glyph->advance.x + 32) >> 6);
  out.left = glyph->bitmap_left;
  out.top = glyph->bitmap_top;

  // Everything becomes 8-bit coverage: anti-aliased outlines as they are, monochrome strikes
  // as 0 or 255.
  FT_Bitmap gray;
  FT_Bitmap_Init(&gray);
  if (FT_Bitmap_Convert(library_, &glyph->bitmap, &gray, 1) != 0) {
    FT_Bitmap_Done(library_, &gray);
    return;
  }
  if (gray.num_grays > 1 && gray.num_grays != 256 && gray.buffer) {
    const int levels = gray.num_grays - 1;
    const int pitch = std::abs(gray.pitch);
    for (unsigned r = 0; r < gray.rows; ++r) {
      for (unsigned x = 0; x < gray.width; ++x) {
        auto& v = gray.buffer[r * pitch + x];
        v = static_cast<std::uint8_t>(std::min(255, v * 255 / levels));
      }
    }
    gray.num_grays = 256;
  }
  // Synthetic bold: the glyph struck twice, one pixel apart, and one pixel more advance, as
  // GDI emboldens a face that has no bold.
  if (embolden_) {
    if (gray.buffer && gray.width > 0 && gray.rows > 0) FT_Bitmap_Embolden(library_, &gray, 64, 0);
    out.advance += 1;
  }
  out.width = static_cast<int>(gray.width);
  out.rows = static_cast<int>(gray.rows);
  if (gray.buffer && out.width > 0 && out.rows > 0) {
    out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
    const int pitch = std::abs(gray.pitch);
    for (int r = 0; r < out.rows; ++r) {
      const int src_row = gray.pitch >= 0 ? r : out.rows - 1 - r;
      std::copy_n(gray.buffer + static_cast<size_t>(src_row) * pitch, out.width,
                  out.coverage.begin() + static_cast<size_t>(r) * out.width);
    }
  } else {
    out.width = out.rows = 0;
  }
  FT_Bitmap_Done(library_, &gray);
}

TextEngine& TextEngine::Get() {
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_.reset(library);
}

SizedFace* TextEngine::FaceFor(const Font& font) {
  FontLibrary& fonts = FontLibrary::Get();
  if (fonts.Generation() != generation_) {
    generation_ = fonts.Generation();
    by_font_.clear();
    faces_.clear();
    last_valid_ = false;
  }
  if (last_valid_ && font.size == last_size_ && font.style == last_style_ &&
      font.name == last_name_) {
    return last_face_;
  }

  const std::string key =
      font.name + '\0' + std::to_string(font.size) + '\0' + std::to_string(font.style);
  SizedFace* face = nullptr;
  if (auto it = by_font_.find(key); it != by_font_.end()) {
    face = it->second;
  } else if (library_) {
    const bool bold = (font.style & fsBold) != 0;
    const bool italic = (font.style & fsItalic) != 0;
    const int em = PixelEm(font.size);
    if (auto source = fonts.Match(font.name, bold, italic, em)) {
      const std::string face_key = source->file + '\0' + std::to_string(source->index) + '\0' +
                                   std::to_string(em) + (bold ? "b" : "") + (italic ? "i" : "");
      auto& slot = faces_[face_key];
      if (!slot) slot = std::make_unique<SizedFace>(library_.get(), *source, em, bold, italic);
      if (slot->Ok()) face = slot.get();
    }
    by_font_[key] = face;
  }
  last_name_ = font.name;
  last_size_ = font.size;
  last_style_ = font.style;
  last_face_ = face;
  last_valid_ = true;
  return face;
}

}  // namespace platform
