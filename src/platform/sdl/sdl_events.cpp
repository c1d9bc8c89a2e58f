// Window-system events for the forms, and what happens to them while the program is busy.
#include <algorithm>

#include "platform/files/windows1252.h"
#include "platform/sdl/sdl_window_backend.h"
#include "platform/sdl/timing_report.h"
#include "platform/sdl/x11_connection.h"
#include "platform/window/forms.h"
#include "platform/window/signals.h"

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
        Window* w = WindowOf(*ev.target);
        if (w && w->map_expose_due) {
          w->map_expose_due = false;
          Redraw(*w);
          return false;
        }
        ev.type = Event::Type::Expose;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The form's pixels are unchanged: show them again at the new scale.
        if (Window* w = WindowOf(*ev.target)) Redraw(*w);
        return false;
      } else {
        return false;
      }
      break;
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
    if (!wait) return false;
    if (StopRequested()) {
      event = Event();
      event.type = Event::Type::Quit;
      return true;
    }
    // The wait wakes every 50 ms to see whether a termination signal asks the program to stop.
    // On X11 it waits on the connection itself: SDL's own wait would wake itself with an event
    // sent to a window that the program may destroy first (see x11_connection.h).
    if (x11_display_)
      WaitForX11Events(x11_display_, 50);
    else
      SDL_WaitEventTimeout(nullptr, 50);
  }
}

void SdlBackend::PumpWhileBusy() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (IsInput(e.type) && e.type != SDL_MOUSEMOTION) continue;
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                      e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      // Busy: the window shows its last frame again; no paint is asked for.
      if (Form* f = FormOfWindow(e.window.windowID))
        if (Window* w = WindowOf(*f)) {
          w->map_expose_due = false;
          Redraw(*w);
        }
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
