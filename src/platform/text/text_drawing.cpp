// Windows TextOut with TA_TOP alignment: (x, y) is the top-left corner of the text cell, the
// baseline lies at y + ascent, glyphs advance by whole pixels without kerning.
#include "platform/text/text_drawing.h"

#include <algorithm>
#include <atomic>

#include "platform/text/font_library.h"
#include "platform/text/pixel_em.h"
#include "platform/text/text_engine.h"

namespace platform {

namespace {

// Relaxed order is enough because the count is a plain tally that guards no other data.
std::atomic<std::uint64_t> g_measured_bytes{0};

// Mixes each channel by coverage a out of 255, and the 127 rounds to nearest: 200 over 100 at a =
// 128 gives 38427 / 255 = 150.
Color Blend(Color dst, Color src, unsigned a) {
  if (a >= 255) return src;
  const unsigned na = 255 - a;
  const unsigned r = (RedOf(src) * a + RedOf(dst) * na + 127) / 255;
  const unsigned g = (GreenOf(src) * a + GreenOf(dst) * na + 127) / 255;
  const unsigned b = (BlueOf(src) * a + BlueOf(dst) * na + 127) / 255;
  return Rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
             static_cast<std::uint8_t>(b));
}

void Fill(Surface& s, Rect r, Color c) {
  r = r.Intersect(s.Bounds());
  if (r.Empty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    std::fill_n(s.pixels.begin() + static_cast<size_t>(y) * s.width + r.left, r.Width(), c);
  }
}

void DrawGlyph(Surface& s, const GlyphImage& g, int x, int y, Color color) {
  const Rect clip = RectXYWH(x, y, g.width, g.rows).Intersect(s.Bounds());
  if (clip.Empty()) return;
  for (int py = clip.top; py < clip.bottom; ++py) {
    // Rows count from the unclipped y, so a glyph placed at y = -3 starts with its coverage row 3
    // on surface row 0.
    const std::uint8_t* row = g.coverage.data() + static_cast<size_t>(py - y) * g.width;
    Color* dst = s.pixels.data() + static_cast<size_t>(py) * s.width;
    for (int px = clip.left; px < clip.right; ++px) {
      const unsigned a = row[px - x];
      if (a) dst[px] = Blend(dst[px], color, a);
    }
  }
}

}  // namespace

void DrawText(Canvas& canvas, int x, int y, const std::string& text) {
  const Font& font = canvas.font;
  // The engine owns the face and may free it in a later FaceFor call once the registered fonts
  // have changed, so the pointer is not kept after drawing.
  SizedFace* face = TextEngine::Get().FaceFor(font);
  if (!face) return;
  Surface& s = canvas.GetSurface();
  const int width = face->Width(text);
  // The whole cell is filled before any glyph, since filling glyph by glyph could wipe out parts
  // that overhang a neighbour.
  if (canvas.brush_style == BrushStyle::Solid)
    Fill(s, RectXYWH(x, y, width, face->Height()), canvas.brush_color);

  const int baseline = y + face->Ascent();
  int pen = x;
  for (unsigned char c : text) {
    const GlyphImage& g = face->Glyph(c);
    // A glyph without pixels, such as a space, draws nothing but still moves the pen. Its top is
    // measured upwards from the baseline, hence the subtraction.
    if (g.width > 0) DrawGlyph(s, g, pen + g.left, baseline - g.top, font.color);
    pen += g.advance;
  }
  if (font.style & fsUnderline) {
    // Integer division keeps the line one pixel thick up to a 27-pixel em; at 28 it becomes two.
    const int thickness = std::max(1, face->PixelEm() / 14);
    Fill(s, RectXYWH(x, baseline + 1, width, thickness), font.color);
  }
}

// The bytes are counted even when no face is found and the width is 0.
int TextWidth(const Font& font, const std::string& text) {
  g_measured_bytes.fetch_add(text.size(), std::memory_order_relaxed);
  SizedFace* face = TextEngine::Get().FaceFor(font);
  return face ? face->Width(text) : 0;
}

std::uint64_t MeasuredTextBytes() {
  return g_measured_bytes.load(std::memory_order_relaxed);
}

int TextHeight(const Font& font) {
  SizedFace* face = TextEngine::Get().FaceFor(font);
  return face ? face->Height() : 0;
}

// Asks the font library directly, so no face is opened or cached by the text engine.
std::string FaceFile(const Font& font) {
  const auto source = FontLibrary::Get().Match(font.name, (font.style & fsBold) != 0,
                                               (font.style & fsItalic) != 0, PixelEm(font.size));
  return source ? source->file : std::string();
}

}  // namespace platform
