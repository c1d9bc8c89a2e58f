#pragma once
// A picture as a value type: 32-bit opaque pixels, a transparent colour, and a canvas that
// draws on it. Loads BMP files of any extension.
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/canvas.h"
#include "platform/pictures/surface.h"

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
  //
  // With Convert::WhenUsed the file is still read and checked whole here (the same errors at
  // the same moment), but its pixels are converted when the picture is first looked at or
  // drawn: a room's pictures that the room change itself does not show cost no conversion
  // until they are shown. Until then the picture keeps the file's bytes.
  enum class Convert { Now, WhenUsed };
  void LoadFromFile(const std::string& store_path, Convert convert = Convert::Now);
  // Writes a 24-bit BMP.
  void SaveToFile(const std::string& store_path) const;
  // The bytes SaveToFile writes (a 24-bit BMP file).
  std::string EncodeBmp() const;

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  void SetSize(int width, int height, Color fill = clBlack);

  Color Pixel(int x, int y) const { return GetCanvas().Pixel(x, y); }
  void SetPixel(int x, int y, Color c) { GetCanvas().SetPixel(x, y, c); }

  Color transparent_color = clFuchsia;
  bool transparent = false;

  // Every way to the pixels converts a picture loaded with Convert::WhenUsed first.
  Canvas& GetCanvas() {
    Settle();
    return canvas_;
  }
  const Canvas& GetCanvas() const {
    Settle();
    return canvas_;
  }
  const Surface& GetSurface() const {
    Settle();
    return surface_;
  }
  Surface& GetSurface() {
    Settle();
    return surface_;
  }

 private:
  struct Pending;  // a file read and checked, not yet converted
  void Settle() const {
    if (pending_) ConvertPending();
  }
  void ConvertPending() const;

  // Converting a pending picture changes no value that the bitmap shows: its pixels are
  // those of the file from the start.
  mutable Surface surface_;
  Canvas canvas_;
  mutable std::shared_ptr<Pending> pending_;
};

// Starts reading the picture files at these store paths on a thread of their own: a later
// LoadFromFile of one of them takes the bytes read, when the file has not changed since (see
// read_ahead.h). Paths that leave the store or name no file are skipped.
void ReadPicturesAhead(const std::vector<std::string>& store_paths);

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
