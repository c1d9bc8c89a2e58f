/*
 * Turns SDL game-controller events into button presses and a pointer speed. Take opens and closes
 * controllers and passes buttons and sticks to the PadInput of the pad they came from, which adds
 * presses to the caller's list. Held directions send no further events, so the caller must also
 * call Repeat regularly, and WaitMs tells it how long it may sleep in between. Times are in
 * milliseconds and must come from one clock throughout.
 */
#include "platform/sdl/sdl_controllers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/trace.h"

namespace platform {
namespace {

// Input is read every this often while a controller is connected.
constexpr int kPollMs = 10;

// An empty result makes Take swallow the event without a press.
std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;  // the other buttons do nothing
  }
}

std::optional<PadStick> StickOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadStick::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadStick::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadStick::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadStick::RightY;
    default:
      return std::nullopt;  // triggers
  }
}

}  // namespace

SdlControllers::SdlControllers() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!subsystem_)
    BRINDOCK_TRACE(trace::kInput, std::string("no game controllers: ") + SDL_GetError());
  // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

SdlControllers::~SdlControllers() {
  // Closes the controllers while the subsystem is still up; left to the member's own destruction,
  // they would be closed after it had quit.
  pads_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event was a controller's and needs no other handling, even if it made no press.
bool SdlControllers::Take(const SDL_Event& e, std::uint64_t now_ms,
                          std::vector<PadButton>& presses) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event `which` is a device index; in the others it is the instance id, which is why
      // pads_ is keyed by the id.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        BRINDOCK_TRACE(trace::kInput, std::string("controller not opened: ") + SDL_GetError());
        // Returns before pads_ gets an entry, so a controller that failed to open does not count
        // as connected.
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      Pad& pad = pads_[id];
      if (pad.controller) {
        SDL_GameControllerClose(c);  // already open: the reference SDL counted goes back
        return true;
      }
      pad.controller.reset(c);
      const char* name = SDL_GameControllerName(c);
      BRINDOCK_TRACE(trace::kInput, std::string("controller ") + std::to_string(id) +
                                        " connected: " + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // Erasing the entry also closes the controller, and its held directions go with it.
      if (pads_.erase(e.cdevice.which))
        BRINDOCK_TRACE(trace::kInput,
                       "controller " + std::to_string(e.cdevice.which) + " disconnected");
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto it = pads_.find(e.cbutton.which);
      const std::optional<PadButton> button = ButtonOf(e.cbutton.button);
      // Events from a pad that is not open are ignored. Releases are passed on as well as presses,
      // so PadInput knows when a button is let go.
      if (it != pads_.end() && button)
        it->second.input.Button(*button, e.type == SDL_CONTROLLERBUTTONDOWN, now_ms, presses);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = pads_.find(e.caxis.which);
      const std::optional<PadStick> stick = StickOf(e.caxis.axis);
      if (it != pads_.end() && stick)
        it->second.input.Stick(*stick, e.caxis.value, now_ms, presses);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
      return true;
    default:
      return false;
  }
}

void SdlControllers::Repeat(std::uint64_t now_ms, std::vector<PadButton>& presses) {
  for (auto& [id, pad] : pads_) pad.input.Repeat(now_ms, presses);
}

// With `longest` 50 and now 1000, a repeat due at 1004 gives 4, one at 1030 gives 10 (kPollMs),
// and one already due at 990 gives 0.
int SdlControllers::WaitMs(std::uint64_t now_ms, int longest) const {
  if (pads_.empty()) return longest;
  int wait = std::min(longest, kPollMs);
  for (const auto& [id, pad] : pads_)
    if (const auto next = pad.input.NextRepeat())
      wait = std::min<int>(wait, *next > now_ms ? static_cast<int>(*next - now_ms) : 0);
  return wait;
}

// Both axes come from the same pad, never mixed: (0.5, 0.5) has length 0.71 and beats (0.6, 0). On
// a tie the lower id wins, and without pads the speed is 0.
void SdlControllers::PointerSpeed(double& x, double& y) const {
  x = y = 0;
  for (const auto& [id, pad] : pads_) {
    double px, py;
    pad.input.PointerSpeed(px, py);
    if (std::hypot(px, py) > std::hypot(x, y)) {
      x = px;
      y = py;
    }
  }
}

}  // namespace platform
