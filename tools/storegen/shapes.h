#pragma once
// Objects drawn in several pictures: boats, wakeboards, a rider.
#include "storegen/raster.h"

namespace storegen {

// A boat seen from the side, bow to the right; (cx, waterline) is the middle of its waterline.
void DrawBoat(Bitmap& b, double cx, double waterline, double length, Color hull, Color stripe,
              bool tower);
// A wakeboard seen from above with its bindings, lengthwise across or (vertical) upright.
// design picks one of the top-sheet designs.
void DrawBoard(Bitmap& b, double cx, double cy, double length, double width, int design,
               bool vertical);
// A rider on a board, leaning back on the rope; (x, y) is the board's middle.
void DrawRider(Bitmap& b, double x, double y, double height, Color suit);

}  // namespace storegen
