#pragma once
// Copying many zones' blocks from one picture at once. Every copy of such a pass takes the same
// picture to the same places, so each pixel ends as the picture has it wherever any block
// covers it, whatever the order: the union of the blocks, copied once, leaves the same pixels
// as the blocks copied one by one. The cost grows with the number of blocks plus the screen's
// area, not with the blocks' areas added up.
#include <cstdint>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"
#include "platform/pictures/geometry.h"

namespace brindock {

class UnionDeBloques {
 public:
  // Blocks are kept inside `limite`: a copy reaches nothing outside it.
  explicit UnionDeBloques(const platform::Rect& limite);
  // The pixels that a copy from `fuente` to the same places of `destino` can reach. A picture
  // converted when first drawn stays unconverted until something is copied from it.
  UnionDeBloques(const platform::Canvas& destino, const platform::Bitmap& fuente);

  // A block as a copy takes it: right and bottom exclusive; an empty one adds nothing.
  void Suma(const platform::Rect& bloque) {
    if (bloque == anterior_) return;  // the same block again adds nothing
    anterior_ = bloque;
    const platform::Rect r = bloque.Intersect(limite_);
    if (!r.Empty() && r != ultimo_) Anota(r);
  }
  bool Vacia() const { return bloques_.empty() && !barrido_; }

  // Rectangles (they may overlap) that cover exactly the pixels the blocks cover.
  std::vector<platform::Rect> Rectangulos() const;

  // Copies the union from `fuente` to the same places of `destino`, as copying each block
  // with Canvas::CopyRect would.
  void Copia(platform::Canvas& destino, const platform::Bitmap& fuente) const;

 private:
  void Anota(const platform::Rect& r);
  void PasaAlBarrido();
  void Esquinas(const platform::Rect& r);

  platform::Rect limite_;
  long long area_ = 0;                   // of the blocks kept as they are
  std::vector<platform::Rect> bloques_;  // while their areas add up to less than the limit's
  platform::Rect anterior_;              // the block given last, as given
  platform::Rect ultimo_;                // the block kept last, inside the limit
  // Past that, a difference array over the limit, relative to its corner: each block adds one
  // at its top-left corner and takes one away at its other corners; running sums over rows
  // and columns count the blocks over each pixel.
  bool barrido_ = false;
  std::vector<std::int32_t> diferencia_;  // (height + 1) rows of (width + 1)
  std::vector<char> filas_;               // the rows where some block begins or ends
};

// The parts of `a` outside `b`: at most four disjoint rectangles.
std::vector<platform::Rect> Resta(const platform::Rect& a, const platform::Rect& b);

}  // namespace brindock
