#pragma once
// What a window system must offer the platform layer. Two implementations: sdl/ (real
// windows) and headless/ (tests, benchmarks, scripted runs). Nothing outside src/platform/
// uses this interface directly.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pictures/geometry.h"
#include "platform/window/input.h"

namespace platform {

class Form;
class ClipDecoder;

struct Event {
  enum class Type {
    MouseMove,
    MouseDown,
    MouseUp,
    KeyPress,
    KeyDown,
    PadPress,  // a game-controller button or direction (a held direction repeats)
    CloseRequest,
    Expose,
    Quit
  };
  Type type = Type::MouseMove;
  Form* target = nullptr;  // nullptr: the active form (top modal form, else the main form)
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  ShiftState shift = 0;
  char ch = 0;
  Key key = Key::Other;
  PadButton pad = PadButton::A;
  // CloseRequest only: the window system took the form's window away (another program
  // destroyed it). The form closes whatever is up: a form without a window cannot go on.
  bool window_gone = false;
  // Headless only: when the event reaches the program, in virtual milliseconds (-1: whenever
  // the program next asks for input, as a test that drives handlers one by one wants).
  std::int64_t at_ms = -1;
};

enum class MessageKind { Error, Information, Plain };

struct DisplayInfo {
  int width = 640;
  int height = 480;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::string Name() const = 0;
  virtual DisplayInfo Display() = 0;

  // Window life. Showing places the window (FormPosition::ScreenCenter centres it on the
  // display by its own size, negative values taken as 0) and raises it.
  virtual void FormShown(Form& form) = 0;
  virtual void FormHidden(Form& form) = 0;
  virtual void FormDestroyed(Form& form) = 0;
  virtual void FormModal(Form& /*form*/, bool /*modal*/) {}

  // Shows the form's composed frame (backing canvas and controls) now.
  virtual void Present(Form& form) = 0;

  // Next window-system event. With wait false, returns false at once when there is none;
  // with wait true, blocks until one arrives (a headless backend whose script has nothing
  // more answers with a close request for the active form instead of blocking).
  virtual bool NextEvent(Event& event, bool wait) = 0;

  // The message loop's wait while it has idle work (Application::idle_work): waits until
  // `descriptor` is readable, input may have arrived or `timeout_ms` have passed (-1: no
  // limit), whichever comes first, and may return earlier. False when no input will ever come
  // (the loop then waits with NextEvent). The window system's own wait cannot also wait on the
  // descriptor, so this one looks for input again after a short slice (idle_wait.cpp).
  virtual bool WaitIdle(int descriptor, int timeout_ms);

  virtual void SetCursor(int cursor) = 0;
  // Moves the real pointer to a point of the form (keyboard play); the window system then
  // reports the move as any other.
  virtual void WarpPointer(Form& form, int x, int y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;

  // A modal message box with one OK button.
  virtual void MessageBox(MessageKind kind, const std::string& caption,
                          const std::string& text) = 0;

  // Time: Sleep blocks (headless: advances its virtual clock and records the call).
  virtual void Sleep(int milliseconds) = 0;
  virtual std::uint64_t NowMs() = 0;

  // Plays a WAV file to its end. A missing or unreadable file, or no audio device, is no
  // error and never blocks for long.
  virtual void PlaySound(const std::string& native_path) = 0;

  // Plays a decoded clip into rect of form's backing canvas, presenting each frame at its
  // time and playing the clip's sound in step; returns at the clip's end. Input arriving
  // meanwhile is handled as in every busy period (sleep, sound, clip): presses, releases,
  // keys and controller presses are dropped, a close request is kept for afterwards, and the
  // pointer's last position is delivered as one move when the program next asks for input.
  virtual void PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) = 0;
};

}  // namespace platform
