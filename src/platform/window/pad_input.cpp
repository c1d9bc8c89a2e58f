/*
 * Turns button and stick changes into presses and keeps the state needed to repeat a held
 * direction. Button and Stick add the first press at once and set the time of its repeat; Repeat
 * adds the later ones, and NextRepeat tells the caller when that is due. The times passed in are
 * compared with each other, so they must come from one clock. The right stick makes no presses:
 * its values are stored for PointerSpeed.
 */
#include "platform/window/pad_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

bool IsDirection(PadButton b) {
  return b == PadButton::Up || b == PadButton::Down || b == PadButton::Left ||
         b == PadButton::Right;
}

// Must stay in the order of Index, because Repeat turns a slot number back into its button here.
constexpr PadButton kDirections[4] = {PadButton::Up, PadButton::Down, PadButton::Left,
                                      PadButton::Right};

}  // namespace

int PadInput::Index(PadButton direction) {
  switch (direction) {
    case PadButton::Up:
      return 0;
    case PadButton::Down:
      return 1;
    case PadButton::Left:
      return 2;
    default:
      return 3;
  }
}

void PadInput::Press(Held& held, PadButton direction, std::uint64_t now_ms,
                     std::vector<PadButton>& presses) {
  held.down = true;
  // A direction pressed at 1000 repeats at 1400 and, if Repeat is called on time, at 1550.
  held.next_ms = now_ms + kRepeatDelayMs;
  presses.push_back(direction);
}

void PadInput::Button(PadButton button, bool down, std::uint64_t now_ms,
                      std::vector<PadButton>& presses) {
  if (!IsDirection(button)) {
    // Face buttons and shoulders act once per press.
    if (down) presses.push_back(button);
    return;
  }
  // A second "down" without an "up" is ignored, so it neither adds a press nor delays the repeat.
  Held& held = dpad_[Index(button)];
  if (down && !held.down)
    Press(held, button, now_ms, presses);
  else if (!down)
    held.down = false;
}

void PadInput::Stick(PadStick axis, int value, std::uint64_t now_ms,
                     std::vector<PadButton>& presses) {
  switch (axis) {
    case PadStick::LeftX:
      left_x_ = value;
      break;
    case PadStick::LeftY:
      left_y_ = value;
      break;
    case PadStick::RightX:
      right_x_ = value;
      return;
    case PadStick::RightY:
      right_y_ = value;
      return;
  }
  UpdateStickDirection(now_ms, presses);
}

void PadInput::UpdateStickDirection(std::uint64_t now_ms, std::vector<PadButton>& presses) {
  // The axis pushed further decides; a direction already held stays while its axis is past
  // the release point and the other axis has not overtaken it.
  const bool horizontal = std::abs(left_x_) >= std::abs(left_y_);
  const int value = horizontal ? left_x_ : left_y_;
  std::optional<PadButton> now;
  const PadButton pointing = horizontal ? (value < 0 ? PadButton::Left : PadButton::Right)
                                        : (value < 0 ? PadButton::Up : PadButton::Down);
  // A value of 12000 is too small to start a direction but enough to keep the one already held.
  const int threshold = stick_direction_ == pointing ? kStickRelease : kStickPress;
  if (std::abs(value) >= threshold) now = pointing;
  // Small movements within one direction end here and leave its repeat time alone.
  if (now == stick_direction_) return;
  stick_direction_ = now;
  stick_.down = false;
  if (now) Press(stick_, *now, now_ms, presses);
}

void PadInput::Repeat(std::uint64_t now_ms, std::vector<PadButton>& presses) {
  for (int i = 0; i < 4; ++i) {
    Held& held = dpad_[i];
    if (held.down && held.next_ms <= now_ms) {
      presses.push_back(kDirections[i]);
      // Counted from now, not from the missed time: a repeat due at 1400 and served at 2000 is
      // next due at 2150.
      held.next_ms = now_ms + kRepeatIntervalMs;
    }
  }
  if (stick_.down && stick_direction_ && stick_.next_ms <= now_ms) {
    presses.push_back(*stick_direction_);
    stick_.next_ms = now_ms + kRepeatIntervalMs;
  }
}

std::optional<std::uint64_t> PadInput::NextRepeat() const {
  std::optional<std::uint64_t> next;
  auto consider = [&next](const Held& held) {
    if (held.down && (!next || held.next_ms < *next)) next = held.next_ms;
  };
  for (const Held& held : dpad_) consider(held);
  if (stick_direction_) consider(stick_);
  return next;
}

void PadInput::PointerSpeed(double& x, double& y) const {
  x = y = 0;
  const double full = 32767.0;
  const double length = std::hypot(static_cast<double>(right_x_), static_cast<double>(right_y_));
  // Measured over both axes, so the dead zone is a circle. It also keeps a zero length out of the
  // divisions below.
  if (length < kPointerDeadZone) return;
  // A length of 20480 gives a share of about 0.5 and a speed of about 0.25. The cap is for
  // diagonals, whose length can exceed full.
  const double share = std::min(1.0, (length - kPointerDeadZone) / (full - kPointerDeadZone));
  const double speed = share * share;
  x = right_x_ / length * speed;
  y = right_y_ / length * speed;
}

}  // namespace platform
