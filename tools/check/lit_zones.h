#pragma once
// A room's zones held against its lit picture. The lit difference is the set of pixels where
// the unlit picture (<room>0.grf) and the lit one (<room>1.grf) differ by more than a small
// colour tolerance; its connected areas (8-neighbour) of at least a minimum size are the lit
// regions. A zone lights the block the store copies from the lit picture: columns X1 to X2 - 1,
// rows Y1 to Y2 - 1.
#include <string>
#include <vector>

#include "formats/sala.h"
#include "platform/pictures/bitmap.h"

namespace check {

// A pixel is lit when one of its red, green and blue values differs by more than this between
// the two pictures: dithering and a re-saved palette move colours by a few steps, a glow by
// far more.
inline constexpr int kLitTolerance = 24;
// A connected area of lit pixels smaller than this (in pixels) is noise, not a region.
inline constexpr int kMinLitRegion = 64;
// A zone lights part of a region when at least this share of the region (in per cent), and at
// least kMinLitRegion pixels, lie outside every zone of the room.
inline constexpr int kOutsideShare = 10;

struct LitRegion {
  platform::Rect box;  // bounding box, right and bottom exclusive
  int pixels = 0;
  int outside = 0;  // pixels outside every zone's block
  bool reached = false;
};

// One zone to hold against the picture: its index in the room file and its block.
struct ZoneBlock {
  int index = 0;
  platform::Rect block;
};

struct LitCut {
  int zone = 0;  // index in the room file
  int region = 0;
};

struct LitZones {
  std::vector<LitRegion> regions;  // in reading order of their first pixel
  std::vector<int> dark;           // zones whose block holds no lit pixel
  std::vector<LitCut> cuts;        // zones that light part of a region
  std::vector<int> Unreached() const;
};

// Compares two pictures of the same size. Pixels inside `left_out` (the name panel's strip of
// an ordinary room, which covers them) count as unlit.
LitZones CompareLit(const platform::Bitmap& unlit, const platform::Bitmap& lit,
                    const std::vector<ZoneBlock>& zones, const platform::Rect& left_out = {});

// The block a zone record lights; empty for a zone of no width or height.
platform::Rect LitBlock(const formats::ZonaLeida& zone);

// The zone record (command N, an empty hint) whose block covers `box`: one column and row more
// than the box, as the store copies a zone without its last column and row, kept on the screen.
formats::ZonaEscrita SuggestedZone(const platform::Rect& box);

// "x 10-59, y 20-79" for a box with exclusive right and bottom.
std::string BoxText(const platform::Rect& box);

}  // namespace check
