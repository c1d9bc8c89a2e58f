#pragma once
// Game controllers through SDL's game-controller API: every controller that SDL's mapping
// database (or SDL_GAMECONTROLLERCONFIG) knows, opened when it is plugged in (or found at
// start) and closed when it goes; several at once, each with its own held directions.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/window/pad_input.h"

namespace platform {

class SdlControllers {
 public:
  SdlControllers();  // without a joystick subsystem there are simply no controllers
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Takes a controller event; the presses it makes go to `presses`. False: not one of ours.
  bool Take(const SDL_Event& event, std::uint64_t now_ms, std::vector<PadButton>& presses);
  // The repeats of held directions due by now.
  void Repeat(std::uint64_t now_ms, std::vector<PadButton>& presses);
  bool Any() const { return !pads_.empty(); }
  // How long the event wait may sleep: until the next repeat, and briefly while a controller
  // is connected (its input is read when the program looks for events, not by the wait).
  int WaitMs(std::uint64_t now_ms, int longest) const;
  // The right sticks' pointer speed, each axis from -1 to 1 (the strongest stick wins).
  void PointerSpeed(double& x, double& y) const;

 private:
  struct Closer {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct Pad {
    std::unique_ptr<SDL_GameController, Closer> controller;
    PadInput input;
  };

  bool subsystem_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace platform
