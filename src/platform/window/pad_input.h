#pragma once
// One game controller's buttons and sticks turned into the presses controller play acts on,
// with the dead zones and the repeat of a held direction, and the right stick's pointer speed.
// Pure (time is given), so that the SDL backend and the tests share it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window/input.h"

namespace platform {

enum class PadStick { LeftX, LeftY, RightX, RightY };

class PadInput {
 public:
  // A held direction repeats after this delay, then at this interval.
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 150;
  // The left stick gives a direction past half way and lets it go below a third (so that a
  // stick held near the edge does not flicker); stick values run from -32768 to 32767.
  static constexpr int kStickPress = 16384;
  static constexpr int kStickRelease = 10923;
  // The right stick moves the pointer past a quarter of its travel.
  static constexpr int kPointerDeadZone = 8192;

  // A button went down or up (directions: the d-pad). Presses it makes go to `presses`.
  void Button(PadButton button, bool down, std::uint64_t now_ms, std::vector<PadButton>& presses);
  // A stick moved (y grows downwards, as SDL reports it).
  void Stick(PadStick axis, int value, std::uint64_t now_ms, std::vector<PadButton>& presses);
  // The repeats of held directions that are due by now (at most one each: a program that was
  // busy gets no burst of moves).
  void Repeat(std::uint64_t now_ms, std::vector<PadButton>& presses);
  // When the next repeat is due; none when no direction is held.
  std::optional<std::uint64_t> NextRepeat() const;

  // The right stick's pointer speed, each axis from -1 to 1 (a share of full speed): 0 inside
  // the dead zone, then growing with the square of the deflection for fine aim.
  void PointerSpeed(double& x, double& y) const;

 private:
  struct Held {
    bool down = false;
    std::uint64_t next_ms = 0;
  };
  static int Index(PadButton direction);
  void Press(Held& held, PadButton direction, std::uint64_t now_ms,
             std::vector<PadButton>& presses);
  void UpdateStickDirection(std::uint64_t now_ms, std::vector<PadButton>& presses);

  Held dpad_[4];
  std::optional<PadButton> stick_direction_;
  Held stick_;
  int left_x_ = 0, left_y_ = 0, right_x_ = 0, right_y_ = 0;
};

}  // namespace platform
