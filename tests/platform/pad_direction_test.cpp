// The direction rule of controller play, on tables of target layouts.
#include "platform/window/pad_direction.h"

#include <gtest/gtest.h>

namespace {

using platform::Direction;
using platform::Rect;
using platform::TargetInDirection;

struct Case {
  const char* what;
  Rect from;
  Direction direction;
  int expected;  // index, -1: none
};

void Check(const std::vector<Rect>& layout, const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(TargetInDirection(layout, c.from, c.direction), c.expected) << c.what;
}

TEST(PadDirection, ARowAndAColumnAreWalkedBothWaysAndEndAtTheirEnds) {
  const std::vector<Rect> row = {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}};
  Check(row, {{"right from the first", row[0], Direction::Right, 1},
              {"right from the middle", row[1], Direction::Right, 2},
              {"left from the last", row[2], Direction::Left, 1},
              {"left from the first: nothing", row[0], Direction::Left, -1},
              {"right from the last: nothing", row[2], Direction::Right, -1},
              {"up and down: nothing", row[1], Direction::Down, -1},
              {"up: nothing", row[1], Direction::Up, -1}});
  const std::vector<Rect> column = {{0, 0, 10, 10}, {0, 30, 10, 40}, {0, 60, 10, 70}};
  Check(column, {{"down", column[0], Direction::Down, 1},
                 {"down again", column[1], Direction::Down, 2},
                 {"up", column[2], Direction::Up, 1},
                 {"up from the top", column[0], Direction::Up, -1},
                 {"sideways", column[1], Direction::Right, -1}});
}

TEST(PadDirection, TheBeamTheConeAndTheWeightedDistanceDecide) {
  // From a box at the left: one far in its beam, one near but up and to the right.
  const Rect from{0, 40, 10, 50};
  Check({{100, 40, 110, 50}, {15, 20, 25, 30}},
        {{"sideways, the beam beats a nearer one", from, Direction::Right, 0}});
  // Vertically a nearer one outside the beam wins over a far one in it.
  const Rect top{0, 0, 10, 10};
  Check({{0, 100, 10, 110}, {12, 12, 22, 22}},
        {{"down, the nearer one off the beam", top, Direction::Down, 1}});
  // ... but not when the beam one is nearer than its far edge.
  Check({{0, 14, 10, 24}, {12, 12, 22, 40}},
        {{"down, the beam one is near", top, Direction::Down, 0}});
  // Off the beam: the gap along and twice the offset across.
  const Rect point{50, 50, 51, 51};
  Check({{60, 30, 70, 40}, {60, 55, 70, 75}},
        {{"same gap: the one lined up better", point, Direction::Right, 1}});
  Check({{60, 20, 70, 30}, {90, 45, 100, 49}},
        {{"straight ahead beats nearer but off to the side", point, Direction::Right, 1}});
  // A scene: from a zone at the right, left goes to the zone up and left of it rather than to
  // a button far below that is a little nearer across.
  Check({{100, 100, 150, 140}, {128, 431, 184, 477}},
        {{"left in a scene", Rect{300, 200, 360, 230}, Direction::Left, 0}});
  // Outside about 60 degrees: not that way at all, however far it reaches.
  Check({{60, 100, 70, 110}}, {{"far off to the side", point, Direction::Right, -1}});
  Check({{60, 100, 70, 110}}, {{"but it is down", point, Direction::Down, 0}});
  // The upper left corner is as good as any (mirrored edges keep their order).
  Check({{0, 0, 10, 10}},
        {{"up and left at 45 degrees", Rect{15, 15, 20, 20}, Direction::Left, 0}});
}

TEST(PadDirection, OverlapsNestingTiesAndEmptyLayouts) {
  const Rect big{0, 0, 100, 100};
  // A target inside the one the pointer is on is never "that way"; one beyond it is.
  Check({{40, 40, 60, 60}, {120, 40, 130, 60}},
        {{"past the nested one", big, Direction::Right, 1},
         {"nothing left of the big one", big, Direction::Left, -1}});
  // Overlapping targets that reach further count.
  const std::vector<Rect> overlap = {{0, 0, 50, 50}, {30, 0, 80, 50}};
  Check(overlap, {{"into the overlapping one", overlap[0], Direction::Right, 1},
                  {"and back", overlap[1], Direction::Left, 0}});
  // Equal targets: the earlier one.
  Check({{20, 0, 30, 10}, {20, 0, 30, 10}}, {{"a tie", Rect{0, 0, 10, 10}, Direction::Right, 0}});
  // Empty rectangles are no targets; no targets, no move.
  Check({{20, 0, 20, 10}}, {{"an empty target", Rect{0, 0, 10, 10}, Direction::Right, -1}});
  Check({}, {{"no targets", Rect{0, 0, 10, 10}, Direction::Up, -1}});
}

TEST(PadDirection, ACataloguePageIsCrossedAsItLooks) {
  // Four items in two staggered columns, the next-page arrow, and three buttons at the bottom.
  const std::vector<Rect> page = {{266, 133, 397, 234}, {436, 163, 567, 264}, {266, 273, 397, 374},
                                  {436, 303, 567, 404}, {595, 421, 640, 480}, {10, 438, 65, 480},
                                  {69, 438, 124, 480},  {128, 438, 183, 480}};
  Check(page, {{"item 1 right", page[0], Direction::Right, 1},
               {"item 1 down", page[0], Direction::Down, 2},
               {"item 2 down", page[1], Direction::Down, 3},
               {"item 4 up", page[3], Direction::Up, 1},
               {"item 4 right: the arrow", page[3], Direction::Right, 4},
               {"item 3 left: the buttons", page[2], Direction::Left, 7},
               {"the exit button right", page[6], Direction::Right, 7},
               {"the web button up: the nearest item", page[7], Direction::Up, 2}});
}

TEST(PadDirection, TheOriginIsTheTargetUnderThePointerElseThePointer) {
  const std::vector<Rect> t = {{0, 0, 10, 10}, {5, 5, 20, 20}};
  EXPECT_EQ(platform::DirectionOrigin(t, 7, 7), t[0]);  // the first holding it, as Tab
  EXPECT_EQ(platform::DirectionOrigin(t, 15, 15), t[1]);
  EXPECT_EQ(platform::DirectionOrigin(t, 10, 0), (Rect{10, 0, 11, 1}));  // right edge: outside
}

}  // namespace
