// Window-system events for the forms, and what happens to them while the program is busy.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/signals.h"
#include "platform/base/windows1252.h"
#include "platform/sdl/sdl_window_backend.h"
#include "platform/sdl/timing_report.h"
#include "platform/sdl/x11_connection.h"
#include "platform/window/forms.h"

namespace platform {
namespace {

ShiftState ShiftOf(Uint16 mod) {
  ShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

bool KeyOf(SDL_Keycode sym, Key& key) {
  switch (sym) {
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_HOME:
      key = Key::Home;
      return true;
    case SDLK_END:
      key = Key::End;
      return true;
    case SDLK_DELETE:
      key = Key::Delete;
      return true;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_ESCAPE:
      key = Key::Escape;
      return true;
    case SDLK_TAB:
      key = Key::Tab;
      return true;
    case SDLK_F2:
      key = Key::F2;
      return true;
    case SDLK_F5:
      key = Key::F5;
      return true;
    case SDLK_F6:
      key = Key::F6;
      return true;
    case SDLK_F7:
      key = Key::F7;
      return true;
    case SDLK_F12:
      key = Key::F12;
      return true;
    default:
      return false;
  }
}

bool IsInput(Uint32 type) {
  return (type >= SDL_KEYDOWN && type <= SDL_MOUSEWHEEL) ||
         (type >= SDL_JOYAXISMOTION && type < SDL_CLIPBOARDUPDATE) || type == SDL_DROPFILE ||
         type == SDL_DROPTEXT || type == SDL_DROPBEGIN || type == SDL_DROPCOMPLETE;
}

}  // namespace

bool SdlBackend::ToForm(Form* form, int window_x, int window_y, Event& ev) {
  Window* w = form ? WindowOf(*form) : nullptr;
  if (!w) {
    ev.x = window_x;
    ev.y = window_y;
    return true;
  }
  // The bars around a scaled picture are not the form's.
  return MapToPicture(w->placed, w->width, w->height, window_x, window_y, ev.x, ev.y);
}

bool SdlBackend::Translate(const SDL_Event& e, std::deque<Event>& out) {
  Event ev;
  std::vector<PadButton> presses;
  if (controllers_ && controllers_->Take(e, SDL_GetTicks64(), presses)) {
    ev.type = Event::Type::PadPress;
    ev.target = nullptr;  // the active form's, as keys
    for (PadButton b : presses) {
      ev.pad = b;
      out.push_back(ev);
    }
    return !presses.empty();
  }
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      ev.type = Event::Type::MouseMove;
      ev.target = FormOfWindow(e.motion.windowID);
      if (!ToForm(ev.target, e.motion.x, e.motion.y, ev)) return false;
      ev.shift = ShiftOf(SDL_GetModState());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        ev.button = MouseButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        ev.button = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        ev.button = MouseButton::Middle;
      else
        return false;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::Type::MouseDown : Event::Type::MouseUp;
      if (e.type == SDL_MOUSEBUTTONDOWN) last_press_ms_ = e.button.timestamp;
      ev.target = FormOfWindow(e.button.windowID);
      if (!ToForm(ev.target, e.button.x, e.button.y, ev)) return false;
      ev.shift = ShiftOf(SDL_GetModState());
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = e.key.keysym.sym;
      if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) ToggleFullscreen();
        return false;
      }
      Key key = Key::Other;
      if (!KeyOf(e.key.keysym.sym, key)) return false;
      ev.type = Event::Type::KeyDown;
      ev.key = key;
      ev.target = nullptr;  // keys belong to the active form, as the focus does on Windows
      ev.shift = ShiftOf(e.key.keysym.mod);
      break;
    }
    case SDL_TEXTINPUT: {
      std::string text = Utf8ToWindows1252(e.text.text);
      if (text.empty()) return false;
      ev.type = Event::Type::KeyPress;
      ev.target = nullptr;  // the active form's, as key-downs
      for (char c : text) {
        ev.ch = c;
        out.push_back(ev);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      ev.target = FormOfWindow(e.window.windowID);
      if (!ev.target) return false;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        ev.type = Event::Type::CloseRequest;
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // The window system lost what the window showed (it was mapped, or uncovered on a
        // desktop without composition): the form's pixels go back, and no paint is asked for.
        // The forms are painted when a window of the program that covered them goes away,
        // which every desktop sees alike.
        if (Window* w = WindowOf(*ev.target)) Redraw(*w);
        return false;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The form's pixels are unchanged: show them again at the new scale.
        if (Window* w = WindowOf(*ev.target)) Redraw(*w);
        return false;
      } else {
        return false;
      }
      break;
    case SDL_SYSWMEVENT: {
      ev.target = FormOfX11Window(X11DestroyedWindow(e.syswm.msg));
      if (!ev.target) return false;
      // Another program destroyed the window: the form is closed as by the system, and
      // nothing is drawn into the window again.
      Window* w = WindowOf(*ev.target);
      w->gone = true;
      X11WindowGone(w->x11_window);
      ev.type = Event::Type::CloseRequest;
      ev.window_gone = true;
      break;
    }
    case SDL_QUIT:
      ev.type = Event::Type::Quit;
      break;
    default:
      return false;
  }
  out.push_back(ev);
  return true;
}

bool SdlBackend::NextEvent(Event& event, bool wait) {
  // A busy period has ended: hover, hints and the cursor catch up with the pointer.
  if (busy_move_) {
    event = *busy_move_;
    busy_move_.reset();
    return true;
  }
  for (;;) {
    if (!pending_.empty()) {
      event = pending_.front();
      pending_.pop_front();
      return true;
    }
    SDL_Event e;
    if (SDL_PollEvent(&e)) {
      Translate(e, pending_);
      continue;
    }
    ControllerTick(pending_);
    if (!pending_.empty()) continue;
    if (!wait) return false;
    if (StopRequested()) {
      event = Event();
      event.type = Event::Type::Quit;
      return true;
    }
    // The wait wakes every 50 ms to see whether a termination signal asks the program to stop.
    // On X11 it waits on the connection itself: SDL's own wait would wake itself with an event
    // sent to a window that the program may destroy first (see x11_connection.h).
    // A connected controller shortens the wait: its input is read by the next look for events.
    const int wait_ms = controllers_ ? controllers_->WaitMs(SDL_GetTicks64(), 50) : 50;
    if (x11_display_)
      WaitForX11Events(x11_display_, wait_ms);
    else
      SDL_WaitEventTimeout(nullptr, wait_ms);
  }
}

void SdlBackend::ControllerTick(std::deque<Event>& out) {
  if (!controllers_ || !controllers_->Any()) {
    stick_window_ = 0;
    return;
  }
  std::vector<PadButton> presses;
  controllers_->Repeat(SDL_GetTicks64(), presses);
  Event ev;
  ev.type = Event::Type::PadPress;
  for (PadButton b : presses) {
    ev.pad = b;
    out.push_back(ev);
  }
  MovePointerByStick();
}

void SdlBackend::MovePointerByStick() {
  // Full deflection crosses the picture in this time, whatever the window's size.
  constexpr double kCrossSeconds = 1.5;
  double vx = 0, vy = 0;
  controllers_->PointerSpeed(vx, vy);
  if (vx == 0 && vy == 0) {
    stick_window_ = 0;
    return;
  }
  // The pointer moves over the innermost modal form, else over the form it is on, else over
  // the first form shown (the screen).
  SDL_Window* focus = SDL_GetMouseFocus();
  Form* form = modal_.empty() ? nullptr : modal_.back();
  if (!form && focus) form = FormOfWindow(SDL_GetWindowID(focus));
  if (!form && !visible_.empty()) form = visible_.front();
  Window* w = form ? WindowOf(*form) : nullptr;
  if (!w || !w->window || w->placed.Empty()) return;
  const Rect& p = w->placed;
  const Uint32 id = SDL_GetWindowID(w->window.get());
  const std::uint64_t now = SDL_GetTicks64();
  if (stick_window_ != id) {
    // The stick starts from the real pointer when it is on this window, else the middle.
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const bool here = focus == w->window.get() && p.Contains(x, y);
    stick_x_ = here ? x : (p.left + p.right) / 2;
    stick_y_ = here ? y : (p.top + p.bottom) / 2;
    stick_window_ = id;
    stick_ms_ = now;
    if (!here)
      SDL_WarpMouseInWindow(w->window.get(), static_cast<int>(stick_x_),
                            static_cast<int>(stick_y_));
    return;
  }
  // A busy period stopped the pointer: it goes on from where it was, without a jump.
  const double seconds = static_cast<double>(std::min<std::uint64_t>(now - stick_ms_, 50)) / 1000;
  stick_ms_ = now;
  const double speed = (p.right - p.left) / kCrossSeconds;
  const int old_x = static_cast<int>(std::lround(stick_x_));
  const int old_y = static_cast<int>(std::lround(stick_y_));
  stick_x_ = std::clamp(stick_x_ + vx * speed * seconds, double(p.left), double(p.right - 1));
  stick_y_ = std::clamp(stick_y_ + vy * speed * seconds, double(p.top), double(p.bottom - 1));
  const int x = static_cast<int>(std::lround(stick_x_));
  const int y = static_cast<int>(std::lround(stick_y_));
  if (x != old_x || y != old_y) SDL_WarpMouseInWindow(w->window.get(), x, y);
}

void SdlBackend::PumpWhileBusy() {
  SDL_Event e;
  std::vector<PadButton> dropped;  // controller presses go as keys go while busy
  while (SDL_PollEvent(&e)) {
    // Controllers still come and go, and a button let go is seen, or it would repeat after.
    if (controllers_ && controllers_->Take(e, SDL_GetTicks64(), dropped)) continue;
    if (IsInput(e.type) && e.type != SDL_MOUSEMOTION) continue;
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                      e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      // The window shows its last frame again, as when the program is not busy.
      if (Form* f = FormOfWindow(e.window.windowID))
        if (Window* w = WindowOf(*f)) Redraw(*w);
      continue;
    }
    std::deque<Event> kept;
    if (e.type == SDL_MOUSEMOTION) {
      if (Translate(e, kept)) busy_move_ = kept.back();
      continue;
    }
    if (Translate(e, kept))
      for (const Event& ev : kept)
        if (ev.type == Event::Type::CloseRequest || ev.type == Event::Type::Quit)
          pending_.push_back(ev);
  }
  if (controllers_) controllers_->Repeat(SDL_GetTicks64(), dropped);
}

void SdlBackend::WaitBusy(std::uint64_t until_ms) {
  for (;;) {
    PumpWhileBusy();
    std::uint64_t now = SDL_GetTicks64();
    if (now >= until_ms || StopRequested()) return;
    SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(until_ms - now, 10)));
  }
}

void SdlBackend::WarpPointer(Form& form, int x, int y) {
  Window* w = WindowOf(form);
  if (!w || !w->window || w->width <= 0 || w->height <= 0) return;
  const int scale_x = (w->placed.right - w->placed.left) / w->width;
  const int scale_y = (w->placed.bottom - w->placed.top) / w->height;
  // The middle of the form pixel, so the window system maps it back to the same pixel.
  SDL_WarpMouseInWindow(w->window.get(), w->placed.left + x * scale_x + scale_x / 2,
                        w->placed.top + y * scale_y + scale_y / 2);
}

void SdlBackend::Sleep(int milliseconds) {
  const std::uint64_t start = SDL_GetTicks64();
  WaitBusy(start + static_cast<std::uint64_t>(std::max(0, milliseconds)));
  timing::Slept(static_cast<int>(SDL_GetTicks64() - start));
}

void SdlBackend::PlaySound(const std::string& native_path) {
  const double sound_ms = audio_.PlayFile(native_path, [this] { PumpWhileBusy(); });
  if (sound_ms > 0)
    timing::SoundPlayed(sound_ms, static_cast<double>(SDL_GetTicks() - last_press_ms_));
}

}  // namespace platform
