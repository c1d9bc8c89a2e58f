#pragma once
// Input values handed to form and control event handlers.

namespace platform {

enum class MouseButton { Left, Right, Middle };

enum ShiftBits : unsigned { ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2 };
using ShiftState = unsigned;

// Keys that are not typed characters (typed characters arrive as key presses).
enum class Key {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Delete,
  Backspace,
  Enter,
  Escape,
  Tab,
  F2,
  F5,
  F6,
  F7,
  F12,
  Other
};

// Game-controller buttons the platform acts on (SDL's game-controller layout): the face
// buttons A and B, the shoulders, and the four directions of the d-pad or the left stick.
enum class PadButton { A, B, LeftShoulder, RightShoulder, Up, Down, Left, Right };

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// Cursors.
constexpr int crDefault = 0;
constexpr int crHandPoint = -21;

}  // namespace platform
