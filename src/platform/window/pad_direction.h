#pragma once
// The direction rule of controller play: from the area the pointer is on, the d-pad and the
// left stick go to the nearest clickable area that lies in the direction pressed. Pure
// geometry on the areas a form offers (Form::ClickTargets), so it is tested on tables of
// layouts without a window.
#include <vector>

#include "platform/pictures/geometry.h"

namespace platform {

enum class Direction { Up, Down, Left, Right };

// The index of the target that a move from `from` in `direction` reaches, or -1 when none
// lies that way (the pointer then stays). `from` is the target the pointer is on, or the
// pointer's own pixel when it is on none.
//
// A target lies that way when it reaches further in that direction than `from` does, starts
// beyond `from`'s near edge, and either overlaps `from` across the direction (lies in its
// beam) or has its middle at most twice as far across the direction as along it from
// `from`'s middle (within about 60 degrees). A target in the beam beats one outside it; for
// up and down one outside still wins when it is nearer than the beam one's far edge.
// Otherwise the nearest wins, by the gap along the direction and twice the offset of the
// middles across it (a target straight ahead beats a nearer one off to the side). Ties go to
// the earlier target.
int TargetInDirection(const std::vector<Rect>& targets, const Rect& from, Direction direction);

// The area a direction starts from: the first target holding the pointer (as Tab takes
// it), else the pointer's pixel.
Rect DirectionOrigin(const std::vector<Rect>& targets, int x, int y);

}  // namespace platform
