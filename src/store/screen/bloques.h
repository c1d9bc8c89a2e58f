#pragma once
// Copying many zones' blocks from one picture at once. Every copy of such a pass takes the same
// picture to the same places, so each pixel ends as the picture has it wherever any block
// covers it, whatever the order: the union of the blocks, copied once, leaves the same pixels
// as the blocks copied one by one. The cost grows with the number of blocks plus the screen's
// area, not with the blocks' areas added up.
#include <vector>

#include "platform/pictures/canvas.h"
#include "platform/pictures/geometry.h"

namespace brindock {

class UnionDeBloques {
 public:
  UnionDeBloques() = default;

  // A block as a copy takes it: right and bottom exclusive; an empty one adds nothing.
  void Suma(const platform::Rect& bloque);
  bool Vacia() const { return bloques_.empty(); }

  // Rectangles (they may overlap) that cover, inside `limite`, exactly the pixels that the
  // blocks cover there.
  std::vector<platform::Rect> Rectangulos(const platform::Rect& limite) const;

  // Copies the union from `fuente` to the same places of `destino`, as copying each block
  // with Canvas::CopyRect would (clipped to both canvases).
  void Copia(platform::Canvas& destino, const platform::Canvas& fuente) const;

 private:
  std::vector<platform::Rect> bloques_;
};

// The parts of `a` outside `b`: at most four disjoint rectangles.
std::vector<platform::Rect> Resta(const platform::Rect& a, const platform::Rect& b);

}  // namespace brindock
