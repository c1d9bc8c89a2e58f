#pragma once
// A picture as a value type: 32-bit opaque pixels, a transparent colour, and a canvas that
// draws on it. Loads BMP files of any extension.
#include <string>

#include "platform/canvas.h"
#include "platform/surface.h"

namespace platform {

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height, Color fill = clBlack);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  // Loads a BMP (any extension; see bitmap_decode.h for the variants). The path is a store
  // path (see paths.h). A missing file, or one that is not a regular file, raises EFOpenError
  // with the path as given; a file that is not a valid BMP, or whose declared size is beyond
  // the caps below, raises EInvalidGraphic. On failure the bitmap keeps the picture it held,
  // as a Windows bitmap does.
  void LoadFromFile(const std::string& store_path);
  // Writes a 24-bit BMP.
  void SaveToFile(const std::string& store_path) const;

  int Width() const { return surface_.width; }
  int Height() const { return surface_.height; }
  bool Empty() const { return surface_.width == 0 || surface_.height == 0; }
  void SetSize(int width, int height, Color fill = clBlack);

  Color Pixel(int x, int y) const { return canvas_.Pixel(x, y); }
  void SetPixel(int x, int y, Color c) { canvas_.SetPixel(x, y, c); }

  Color transparent_color = clFuchsia;
  bool transparent = false;

  Canvas& GetCanvas() { return canvas_; }
  const Canvas& GetCanvas() const { return canvas_; }
  const Surface& GetSurface() const { return surface_; }
  Surface& GetSurface() { return surface_; }

 private:
  Surface surface_;
  Canvas canvas_;
};

// A WIDTH x HEIGHT off-screen page with PICTURE drawn at (0, 0) over black. A picture that
// covers the page exactly is copied instead of drawn over a fill: one pass, not two.
Bitmap PageWith(const Bitmap& picture, int width, int height);

// Largest picture side and area accepted before any allocation. Every picture of a store is
// at most screen-sized (640 x 480), but a strip font is one long row of letters; the area cap
// (four times 1024 x 1024 bytes, 3.4 screens) keeps a store of small files that declare huge
// pictures from taking the program's memory.
constexpr int kMaxBitmapSide = 8192;
constexpr long long kMaxBitmapPixels = 1024LL * 1024;

}  // namespace platform
