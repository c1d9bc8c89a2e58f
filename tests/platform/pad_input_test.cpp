// A controller's buttons and sticks as presses: dead zones, the repeat of a held direction,
// and the right stick's pointer speed.
#include "platform/window/pad_input.h"

#include <gtest/gtest.h>

namespace {

using platform::PadButton;
using platform::PadInput;
using platform::PadStick;
using Presses = std::vector<PadButton>;

TEST(PadInput, ADpadDirectionPressesAtOnceAndRepeatsAfterTheDelayWhileHeld) {
  PadInput pad;
  Presses p;
  pad.Button(PadButton::Down, true, 1000, p);
  EXPECT_EQ(p, Presses{PadButton::Down});
  EXPECT_EQ(pad.NextRepeat(), 1000u + PadInput::kRepeatDelayMs);
  pad.Button(PadButton::Down, true, 1100, p);  // a second down while held is no new press
  pad.Repeat(1000 + PadInput::kRepeatDelayMs - 1, p);
  EXPECT_EQ(p.size(), 1u);
  pad.Repeat(1000 + PadInput::kRepeatDelayMs, p);
  EXPECT_EQ(p.size(), 2u);
  pad.Repeat(1000 + PadInput::kRepeatDelayMs + PadInput::kRepeatIntervalMs - 1, p);
  EXPECT_EQ(p.size(), 2u);
  pad.Repeat(1000 + PadInput::kRepeatDelayMs + PadInput::kRepeatIntervalMs, p);
  EXPECT_EQ(p, (Presses{PadButton::Down, PadButton::Down, PadButton::Down}));
  // A program that was busy for seconds gets one repeat, not a burst.
  pad.Repeat(9000, p);
  EXPECT_EQ(p.size(), 4u);
  pad.Button(PadButton::Down, false, 9010, p);
  pad.Repeat(20000, p);
  EXPECT_EQ(p.size(), 4u);
  EXPECT_FALSE(pad.NextRepeat());
}

TEST(PadInput, ButtonsPressOnceOnTheirWayDown) {
  for (PadButton b :
       {PadButton::A, PadButton::B, PadButton::LeftShoulder, PadButton::RightShoulder}) {
    PadInput pad;
    Presses p;
    pad.Button(b, true, 0, p);
    pad.Repeat(5000, p);  // held: no repeat
    pad.Button(b, false, 5000, p);
    EXPECT_EQ(p, Presses{b});
    EXPECT_FALSE(pad.NextRepeat());
  }
}

TEST(PadInput, TheLeftStickHasADeadZoneAndDoesNotFlickerAtItsEdge) {
  struct Step {
    PadStick axis;
    int value;
    Presses expected;  // what this move presses
  };
  const Step steps[] = {
      {PadStick::LeftX, PadInput::kStickPress - 1, {}},  // inside the dead zone
      {PadStick::LeftX, PadInput::kStickPress, {PadButton::Right}},
      {PadStick::LeftX, 32767, {}},                        // further: the same direction
      {PadStick::LeftX, PadInput::kStickRelease, {}},      // still held above the release
      {PadStick::LeftX, PadInput::kStickPress - 1, {}},    // below the press point: held
      {PadStick::LeftX, PadInput::kStickRelease - 1, {}},  // let go
      {PadStick::LeftX, PadInput::kStickPress - 1, {}},    // not yet again
      {PadStick::LeftX, -PadInput::kStickPress, {PadButton::Left}},
      {PadStick::LeftY, -20000, {PadButton::Up}},   // y overtakes x: up
      {PadStick::LeftX, 0, {}},                     // still up
      {PadStick::LeftY, 25000, {PadButton::Down}},  // straight across to down
      {PadStick::RightX, 32767, {}},                // the right stick presses nothing
      {PadStick::LeftY, 0, {}},                     // centred
      {PadStick::LeftY, -32768, {PadButton::Up}},
  };
  PadInput pad;
  std::uint64_t t = 0;
  for (const Step& s : steps) {
    Presses p;
    pad.Stick(s.axis, s.value, t += 10, p);
    EXPECT_EQ(p, s.expected) << "axis " << static_cast<int>(s.axis) << " at " << s.value;
  }
  // The held stick direction repeats like the d-pad.
  Presses p;
  pad.Repeat(t + PadInput::kRepeatDelayMs, p);
  EXPECT_EQ(p, Presses{PadButton::Up});
  pad.Stick(PadStick::LeftY, 0, t + 500, p);
  pad.Repeat(t + 5000, p);
  EXPECT_EQ(p.size(), 1u);
}

TEST(PadInput, TheRightStickGivesThePointerSpeed) {
  struct Case {
    int x, y;
    double vx, vy;
  };
  const int dz = PadInput::kPointerDeadZone;
  const double half = 0.25;  // halfway between the dead zone and the edge: a quarter of full
  const int mid = dz + (32767 - dz) / 2;
  const Case cases[] = {
      {0, 0, 0, 0},        {dz - 1, 0, 0, 0},  // the dead zone
      {5000, 5000, 0, 0},                      // round: 7071 from the middle
      {32767, 0, 1, 0},                        // full right
      {0, -32768, 0, -1},                      // full up (more than full is full)
      {mid, 0, half, 0},                       // fine aim: the square of the deflection
      {-mid, 0, -half, 0}, {23170, 23170, 0.7071, 0.7071},  // diagonal: full speed, split
  };
  for (const Case& c : cases) {
    PadInput pad;
    Presses p;
    pad.Stick(PadStick::RightX, c.x, 0, p);
    pad.Stick(PadStick::RightY, c.y, 0, p);
    pad.Stick(PadStick::LeftX, 32767, 0, p);  // the left stick does not move the pointer
    double vx, vy;
    pad.PointerSpeed(vx, vy);
    EXPECT_NEAR(vx, c.vx, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(vy, c.vy, 0.01) << c.x << "," << c.y;
  }
}

}  // namespace
