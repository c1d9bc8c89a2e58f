/*
 * Packs a picture tag and pixel coordinates into one colour and unpacks them again, so pictures
 * filled here can be traced pixel by pixel.
 */
#include "support/patterns.h"

namespace catalogo {

using platform::Bitmap;
using platform::Color;

std::ostream& operator<<(std::ostream& os, const Origen& o) {
  return os << "{tag " << o.tag << ", " << o.x << ", " << o.y << "}";
}

// Tag fills bits 19 to 23, y 10 to 18, x 0 to 9; larger values wrap, so x = 1024 reads back as 0.
Color Codigo(int tag, int x, int y) {
  return (Color(tag & 31) << 19) | (Color(y & 511) << 10) | Color(x & 1023);
}

Origen Decodifica(Color c) {
  return Origen{int((c >> 19) & 31), int(c & 1023), int((c >> 10) & 511)};
}

Bitmap Patron(int w, int h, int tag) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, Codigo(tag, x, y));
  return b;
}

void EscribePatron(const fixture::FixtureStore& store, const std::string& relativa, int w, int h,
                   int tag) {
  store.WriteBmp(relativa, w, h, [tag](int x, int y) { return Codigo(tag, x, y); });
}

}  // namespace catalogo
