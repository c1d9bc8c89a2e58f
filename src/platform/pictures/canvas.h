#pragma once
// A drawing surface with the GUI library's canvas operations. A canvas does not own its
// pixels: it draws on the surface of a bitmap or of a form. Every operation clips to it.
#include <cstdint>
#include <string>

#include "platform/pictures/geometry.h"
#include "platform/pictures/surface.h"

namespace platform {

class Bitmap;

enum FontStyle : unsigned { fsBold = 1u << 0, fsItalic = 1u << 1, fsUnderline = 1u << 2 };

struct Font {
  std::string name = "MS Sans Serif";  // face (family) name
  int size = 8;                        // points, at 96 DPI (8 pt = 11 px em)
  Color color = clBlack;
  unsigned style = 0;  // FontStyle bits
};

enum class BrushStyle { Solid, Clear };

class Canvas {
 public:
  explicit Canvas(Surface* surface) : surface_(surface) {}

  Font font;  // what text drawn on this canvas looks like (platform/text/text_drawing.h)
  BrushStyle brush_style = BrushStyle::Solid;
  Color brush_color = clWhite;

  int Width() const { return surface_->width; }
  int Height() const { return surface_->height; }
  Surface& GetSurface() { return *surface_; }
  const Surface& GetSurface() const { return *surface_; }
  void Rebind(Surface* surface) { surface_ = surface; }

  Color Pixel(int x, int y) const;  // clBlack outside the surface
  void SetPixel(int x, int y, Color c);

  // Draws the bitmap at its own size with its top-left corner at (x, y); pixels of its
  // transparent colour are skipped when its transparency is on.
  void Draw(int x, int y, const Bitmap& bitmap);
  // Draw(0, 0, page) for a page that is thrown away afterwards: when it covers the canvas
  // exactly and is opaque its pixels are taken instead of copied. PAGE is left empty.
  void DrawPage(Bitmap&& page);
  // Copies src_rect of src onto dst (both right/bottom exclusive), stretched by nearest pixel
  // when the sizes differ, like the Windows rectangle copy. src may be this canvas.
  void CopyRect(const Rect& dst, const Canvas& src, const Rect& src_rect);
  void FillRect(const Rect& r);  // with brush_color

 private:
  Surface* surface_;
};

}  // namespace platform
