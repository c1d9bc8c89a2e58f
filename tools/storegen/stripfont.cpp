// Strip fonts: one row of glyph cells with marker pixels in the top row between them. Each
// glyph is set in a TrueType face on the background colour of the place the font is used.
#include <algorithm>

#include "storegen/parts.h"

namespace storegen {

const std::string& StripAlphabet() {
  static const std::string alphabet =
      "0123456789ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ\xC1\xC9\xCD\xD3\xDA\xDC\xC7"
      "abcdefghijklmn\xF1opqrstuvwxyz\xE1\xE9\xED\xF3\xFA\xFC\xE7"
      ".,-'=()/%\"\xA1!\xBF?*+:;<>";
  return alphabet;
}

Bitmap DrawStripFont(const StripFontStyle& st) {
  const std::string& abc = StripAlphabet();
  TextStyle ts{st.face, st.size, st.ink, st.style};
  Bitmap probe(8, 8);
  // A cell is the glyph's advance plus two columns: the text drawing steps back two columns
  // at every glyph, so the next glyph starts there and the pen moves by the advance. Slanted
  // faces get extra columns for the part of a glyph that leans past its advance.
  std::vector<int> cells;
  int width = 1;
  for (char ch : abc) {
    int w = TextWidth(probe, std::string(1, ch), ts) + 2 + st.extra;
    cells.push_back(w);
    width += w + 1;
  }
  Bitmap b(width, st.height, st.background);
  int x = 1;
  for (size_t i = 0; i < abc.size(); ++i) {
    Bitmap cell(cells[i], st.height, st.background);
    Text(cell, 0, st.text_top, std::string(1, abc[i]), ts);
    b.GetCanvas().CopyRect(Rect{x, 0, x + cells[i], st.height}, cell.GetCanvas(),
                           Rect{0, 0, cells[i], st.height});
    x += cells[i] + 1;
  }
  // The marker row: the background everywhere except at the boundaries.
  for (int k = 0; k < width; ++k) b.SetPixel(k, 0, st.background);
  b.SetPixel(0, 0, st.marker);
  x = 0;
  for (int w : cells) {
    x += w + 1;
    b.SetPixel(x, 0, st.marker);
  }
  return b;
}

}  // namespace storegen
