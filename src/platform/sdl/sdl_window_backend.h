#pragma once
// SdlBackend: the Backend of real windows, sound and clips (see sdl_backend.h).
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pictures/surface.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_controllers.h"
#include "platform/window/backend.h"
#include "platform/window/window_scale.h"

namespace platform {

struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlCursorDeleter {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

class SdlBackend : public Backend {
 public:
  SdlBackend();  // raises platform::Error "no display: ..."
  ~SdlBackend() override;

  std::string Name() const override { return "sdl"; }
  DisplayInfo Display() override;

  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;
  void FormDestroyed(Form& form) override;
  void FormModal(Form& form, bool modal) override;
  void Present(Form& form) override;
  bool NextEvent(Event& event, bool wait) override;
  void SetCursor(int cursor) override;
  void WarpPointer(Form& form, int x, int y) override;
  void SetCursorVisible(bool visible) override;
  void MessageBox(MessageKind kind, const std::string& caption, const std::string& text) override;
  void Sleep(int milliseconds) override;
  std::uint64_t NowMs() override { return SDL_GetTicks64(); }
  void PlaySound(const std::string& native_path) override;
  void PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) override;

 private:
  struct Window {
    std::unique_ptr<SDL_Window, SdlWindowDeleter> window;
    int width = 0;  // the form's own size
    int height = 0;
    bool screen = false;             // a stay-on-top form: the one that goes full screen
    Rect placed;                     // where the picture is in the window, in window coordinates
    bool has_frame = false;          // `frame` holds a presented frame
    Surface frame;                   // the frame on screen
    Surface next;                    // the frame being composed
    std::uint64_t presented_ns = 0;  // when the last frame went to the screen
    unsigned long x11_window = 0;    // its X window, on X11
    bool gone = false;               // another program destroyed the window
  };

  Window* WindowOf(const Form& form);
  Window& CreateWindow(Form& form);
  void PlaceWindow(Form& form, Window& w);
  void ApplyModal(Form& form, Window& w);
  Form* FormOfWindow(Uint32 window_id);
  Form* FormOfX11Window(unsigned long x11_window);
  static int SDLCALL WatchEvent(void* backend, SDL_Event* e);
  void DropWindow(Window& w);  // destroys the SDL window, also one that is gone
  void Redraw(Window& w);      // copies `frame` to the window, scaled, with its bars
  // Waits, without handling events, until one display refresh has passed since the window's
  // last frame: successive frames (a slide, a blink) are each seen, as with vsync.
  void PaceFrame(Window& w);
  // The integer scale of every window now: the screen's full-screen scale, or the chosen one,
  // capped so that the screen fits the display.
  int Scale();
  void ApplyScale(Form& form, Window& w);  // sizes, places or makes full screen
  void ToggleFullscreen();                 // Alt+Enter
  // Handles the window system while the program is busy (sleep, sound, clip): windows are
  // redrawn when exposed, input is dropped, close requests are kept for later, and the
  // pointer's last move is kept to be delivered when the program next asks for input.
  void PumpWhileBusy();
  void WaitBusy(std::uint64_t until_ms);
  // Turns an SDL event into events of ours (text input may give several). False: ignored.
  bool Translate(const SDL_Event& e, std::deque<Event>& out);
  // Controller play between window-system events: the repeats of held directions that are due
  // go to `out`, and the right stick moves the pointer by the time passed since its last step.
  void ControllerTick(std::deque<Event>& out);
  void MovePointerByStick();
  // Sets the event's point from a window point. False for a point on the bars.
  bool ToForm(Form* form, int window_x, int window_y, Event& ev);

  std::map<const Form*, std::unique_ptr<Window>> windows_;
  std::vector<Form*> visible_;      // shown forms, in showing order
  std::vector<Form*> modal_;        // forms shown modally, innermost last
  std::deque<Event> pending_;       // translated but not yet handed out, and kept close requests
  std::optional<Event> busy_move_;  // the pointer's last move while the program was busy
  std::unique_ptr<SDL_Cursor, SdlCursorDeleter> arrow_;
  std::unique_ptr<SDL_Cursor, SdlCursorDeleter> hand_;
  SDL_Cursor* shown_cursor_ = nullptr;  // setting the same cursor again costs a server request
  SdlAudio audio_;
  std::uint64_t refresh_ns_ = 0;  // one refresh of the display
  Uint32 last_press_ms_ = 0;      // SDL time of the last button press (timing reports)
  ScaleSetting scale_setting_;
  void* x11_display_ = nullptr;  // the X connection of the windows (an Xlib Display*), if X11
  bool fullscreen_ = false;
  std::unique_ptr<SdlControllers> controllers_;
  // The right stick's pointer, in window coordinates of `stick_window_`, kept to a fraction
  // of a pixel while the stick is held; 0: the stick is at rest.
  Uint32 stick_window_ = 0;
  double stick_x_ = 0;
  double stick_y_ = 0;
  std::uint64_t stick_ms_ = 0;
};

}  // namespace platform
