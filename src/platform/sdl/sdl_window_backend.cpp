#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/error_output.h"
#include "platform/base/errors.h"
#include "platform/base/signals.h"
#include "platform/base/windows1252.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_window_backend.h"
#include "platform/sdl/timing_report.h"
#include "platform/sdl/x11_connection.h"
#include "platform/text/font_library.h"
#include "platform/window/forms.h"
#include "platform/window/message_form.h"

namespace platform {

namespace {

std::uint64_t NowNs() {
  static const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t count = SDL_GetPerformanceCounter();
  return count / frequency * 1'000'000'000ull + count % frequency * 1'000'000'000ull / frequency;
}

Form* Top(const std::vector<Form*>& forms) {
  return forms.empty() ? nullptr : forms.back();
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
  return std::make_unique<SdlBackend>();
}

void ConnectSdlSessionBus() {
  // No subsystem: SDL 2 sets up its D-Bus connection at the start of every initialisation
  // (once it has failed, it does not try again). A bus that cannot be reached is no error.
  SDL_InitSubSystem(0);
}

SdlBackend::SdlBackend() {
  // A window manager makes SDL drop a click that comes with the focus; Windows delivers it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing a window is a request to the form, not the end of the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The windows are borderless: on Wayland they need no decorations from libdecor, whose
  // callbacks in SDL 2.26 can reach a dialog's window after it was destroyed.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  // Frames go to the window's own surface, copied by the window system's plain image
  // transfer: asking SDL for an accelerated surface would load a whole OpenGL stack (a
  // software one on machines without a GPU) to show a 640 x 480 picture. The environment
  // variable SDL_FRAMEBUFFER_ACCELERATION still overrides this.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string warning;
  scale_setting_ = ScaleFromEnvironment(warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  fullscreen_ = scale_setting_.fullscreen;
  // fontconfig reads its configuration and the Wine fonts while SDL reaches the display.
  FontLibrary::Get().PrepareInBackground();
  // A display that is named but does not take the connection at this moment (seen now and
  // then on a busy X server) is tried again for half a second before the program gives up.
  const char* x_display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool named = (x_display && *x_display) || (wayland && *wayland);
  if (x_display && *x_display) InstallX11ConnectionLostHandler();
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw EDisplayError(std::string("no display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!named || attempt == 5)
      throw EDisplayError(
          std::string("no display: no window system was found (SDL video driver \"") +
          (driver ? driver : "none") + "\"); set DISPLAY or WAYLAND_DISPLAY");
    SDL_Delay(100);
  }
  // SDL's Wayland driver gives no window surface unless it may back it with OpenGL: there the
  // lean start is not to be had. X11 keeps it. (The environment variable still wins.)
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && std::strcmp(driver, "wayland") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  InstallX11ErrorHandlers();
  // The window system's own messages: the store learns of a window another program destroyed.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(WatchEvent, this);
  arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  SDL_StartTextInput();
  controllers_ = std::make_unique<SdlControllers>();
}

SdlBackend::~SdlBackend() {
  SDL_DelEventWatch(WatchEvent, this);
  controllers_.reset();
  for (auto& [form, w] : windows_) DropWindow(*w);
  windows_.clear();
  // Errors of the last requests (a window another program destroyed) reach our handler, not
  // Xlib's, which SDL restores before closing the connection.
  X11Sync(x11_display_);
  arrow_.reset();
  hand_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DisplayInfo SdlBackend::Display() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return DisplayInfo{};
  return DisplayInfo{mode.w, mode.h};
}

SdlBackend::Window* SdlBackend::WindowOf(const Form& form) {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.get();
}

void SdlBackend::DropWindow(Window& w) {
  if (w.gone) X11UnmapGoneWindow(x11_display_, w.x11_window);
  w.window.reset();
}

int SdlBackend::WatchEvent(void* backend, SDL_Event* e) {
  // Runs as SDL reads the event, before SDL itself handles it (and makes requests that name
  // the window): from then on those requests fail quietly.
  if (e->type != SDL_SYSWMEVENT) return 0;
  const unsigned long x11_window = X11DestroyedWindow(e->syswm.msg);
  if (static_cast<SdlBackend*>(backend)->FormOfX11Window(x11_window)) X11WindowGone(x11_window);
  return 0;
}

Form* SdlBackend::FormOfX11Window(unsigned long x11_window) {
  if (x11_window == 0) return nullptr;
  for (auto& [form, w] : windows_)
    if (w->x11_window == x11_window) return const_cast<Form*>(form);
  return nullptr;
}

Form* SdlBackend::FormOfWindow(Uint32 window_id) {
  SDL_Window* win = SDL_GetWindowFromID(window_id);
  if (!win) return nullptr;
  for (auto& [form, w] : windows_)
    if (w->window.get() == win) return const_cast<Form*>(form);
  return nullptr;
}

SdlBackend::Window& SdlBackend::CreateWindow(Form& form) {
  auto w = std::make_unique<Window>();
  w->width = std::max(1, form.ClientWidth());
  w->height = std::max(1, form.ClientHeight());
  w->screen = form.stay_on_top;
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (form.stay_on_top) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const int scale = Scale();
  w->window.reset(SDL_CreateWindow(Windows1252ToUtf8(form.caption).c_str(), form.Left(), form.Top(),
                                   w->width * scale, w->height * scale, flags));
  if (!w->window) throw EDisplayError(std::string("Cannot create a window: ") + SDL_GetError());
  SetWindowIcon(w->window.get());
  if (!x11_display_) x11_display_ = X11DisplayOf(w->window.get());
  w->x11_window = X11WindowOf(w->window.get());
  // The surface exists before the window is shown or marked modal: creating it later could
  // lose the mark (see ApplyModal).
  if (!SDL_GetWindowSurface(w->window.get()))
    throw EDisplayError(std::string("Cannot draw in a window: ") + SDL_GetError());
  // The form keeps its own size whatever the window's: the picture is scaled when drawn and
  // the pointer mapped back (see Redraw and Translate).
  w->placed = Rect{0, 0, w->width * scale, w->height * scale};
  Window& ref = *w;
  windows_[&form] = std::move(w);
  return ref;
}

int SdlBackend::Scale() {
  int width = 640, height = 480;  // the store's screen, when no screen window exists yet
  for (const auto& [form, w] : windows_)
    if (w->screen) {
      width = w->width;
      height = w->height;
      break;
    }
  const DisplayInfo d = Display();
  if (d.width <= 0 || d.height <= 0) return 1;
  const int fit = FitScale(width, height, d.width, d.height);
  if (fullscreen_ || scale_setting_.fit) return fit;
  return std::min(scale_setting_.factor, fit);
}

void SdlBackend::ApplyScale(Form& form, Window& w) {
  // Full screen is a borderless window over the whole display rather than a window-manager
  // state: it needs no window manager and the window stays the store's own.
  SDL_Rect bounds{};
  if (w.screen && fullscreen_ && SDL_GetDisplayBounds(0, &bounds) == 0) {
    SDL_SetWindowSize(w.window.get(), bounds.w, bounds.h);
    SDL_SetWindowPosition(w.window.get(), bounds.x, bounds.y);
    return;
  }
  const int scale = Scale();
  SDL_SetWindowSize(w.window.get(), w.width * scale, w.height * scale);
  PlaceWindow(form, w);
}

void SdlBackend::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  for (auto& [form, w] : windows_) ApplyScale(const_cast<Form&>(*form), *w);
  for (auto& [form, w] : windows_) Redraw(*w);
}

void SdlBackend::PlaceWindow(Form& form, Window& w) {
  if (w.screen && fullscreen_) {
    ApplyScale(form, w);
    return;
  }
  int x = form.Left(), y = form.Top();
  if (form.stay_on_top || form.position == FormPosition::ScreenCenter) {
    DisplayInfo d = Display();
    const int scale = Scale();
    x = std::max(0, (d.width - w.width * scale) / 2);
    y = std::max(0, (d.height - w.height * scale) / 2);
  }
  SDL_SetWindowPosition(w.window.get(), x, y);
}

void SdlBackend::ApplyModal(Form& form, Window& w) {
  auto it = std::find(modal_.begin(), modal_.end(), &form);
  if (it == modal_.end()) return;
  // The parent is the form below in the modal stack, else the first shown form.
  Form* parent = it == modal_.begin() ? (visible_.empty() ? nullptr : visible_.front()) : *(it - 1);
  if (parent == &form) return;
  Window* pw = parent ? WindowOf(*parent) : nullptr;
  if (pw) SDL_SetWindowModalFor(w.window.get(), pw->window.get());
}

void SdlBackend::FormShown(Form& form) {
  Window* w = WindowOf(form);
  if (w && w->gone) {
    // Its window was destroyed by another program: the form is shown in a new one.
    visible_.erase(std::remove(visible_.begin(), visible_.end(), &form), visible_.end());
    DropWindow(*w);
    windows_.erase(&form);
    w = nullptr;
  }
  bool first = !w;
  if (!w) w = &CreateWindow(form);
  if (first || form.position == FormPosition::ScreenCenter) PlaceWindow(form, *w);
  SDL_SetWindowTitle(w->window.get(), Windows1252ToUtf8(form.caption).c_str());
  const bool opening = std::find(visible_.begin(), visible_.end(), &form) == visible_.end();
  if (opening) visible_.push_back(&form);
  SDL_ShowWindow(w->window.get());
  ApplyModal(form, *w);
  SDL_RaiseWindow(w->window.get());
  Present(form);
  // The frame a window opens with is not a step of an animation: the form's first paint
  // follows it at once instead of a display refresh later.
  if (opening) w->presented_ns = 0;
}

void SdlBackend::FormHidden(Form& form) {
  visible_.erase(std::remove(visible_.begin(), visible_.end(), &form), visible_.end());
  // SDL waits for the server to unmap a window it hides: never for a window that is gone.
  if (Window* w = WindowOf(form); w && !w->gone) SDL_HideWindow(w->window.get());
}

void SdlBackend::FormDestroyed(Form& form) {
  visible_.erase(std::remove(visible_.begin(), visible_.end(), &form), visible_.end());
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
  if (Window* w = WindowOf(form)) DropWindow(*w);
  windows_.erase(&form);
  std::erase_if(pending_, [&](const Event& e) { return e.target == &form; });
}

void SdlBackend::FormModal(Form& form, bool modal) {
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &form), modal_.end());
  if (modal) {
    modal_.push_back(&form);
    if (Window* w = WindowOf(form)) ApplyModal(form, *w);
  }
}

void SdlBackend::Present(Form& form) {
  Window* w = WindowOf(form);
  if (!w) return;
  form.ComposeFrame(w->next);
  const Surface& frame = w->next;
  if (frame.width <= 0 || frame.height <= 0) return;
  if (frame.width != w->width || frame.height != w->height) {
    w->width = frame.width;
    w->height = frame.height;
    ApplyScale(form, *w);
    w->has_frame = false;
  }
  // A frame like the one shown (a handler that drew nothing new) is not presented again: that
  // would wait for the display's refresh for nothing.
  if (w->has_frame && frame.width == w->frame.width && frame.height == w->frame.height &&
      frame.pixels == w->frame.pixels)
    return;
  std::swap(w->frame, w->next);
  w->has_frame = true;
  PaceFrame(*w);
  Redraw(*w);
  w->presented_ns = NowNs();
  timing::FramePresented();
}

void SdlBackend::PaceFrame(Window& w) {
  if (refresh_ns_ == 0) {
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(w.window.get());
    const int hz = SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) == 0 &&
                           mode.refresh_rate >= 24 && mode.refresh_rate <= 500
                       ? mode.refresh_rate
                       : 60;
    refresh_ns_ = 1'000'000'000ull / static_cast<std::uint64_t>(hz);
  }
  if (w.presented_ns == 0) return;
  const std::uint64_t due = w.presented_ns + refresh_ns_;
  for (std::uint64_t now = NowNs(); now < due; now = NowNs())
    SDL_Delay(static_cast<Uint32>(std::max<std::uint64_t>(1, (due - now) / 1'000'000)));
}

void SdlBackend::Redraw(Window& w) {
  if (w.gone) return;
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(w.window.get(), &win_w, &win_h);
  w.placed = LetterboxRect(w.width, w.height, win_w, win_h);
  if (!w.has_frame) return;
  // The surface is remade by SDL after the window's size changed.
  SDL_Surface* out = SDL_GetWindowSurface(w.window.get());
  if (!out) return;
  // Window coordinates (the pointer's) and surface pixels may differ on high-density displays.
  const Rect target = LetterboxRect(w.width, w.height, out->w, out->h);
  const std::uint32_t format = out->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
    DrawScaled(w.frame.pixels.data(), w.width, w.height, target,
               static_cast<std::uint32_t*>(out->pixels), out->w, out->h,
               static_cast<std::size_t>(out->pitch));
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  } else {
    // Another pixel layout (a 16-bit display): SDL converts while it scales.
    std::unique_ptr<SDL_Surface, SdlSurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
        w.frame.pixels.data(), w.width, w.height, 32, w.width * 4, SDL_PIXELFORMAT_RGB888));
    if (!source) return;
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    SDL_Rect dst{target.left, target.top, target.Width(), target.Height()};
    SDL_BlitScaled(source.get(), nullptr, out, &dst);
  }
  SDL_UpdateWindowSurface(w.window.get());
}

void SdlBackend::SetCursor(int cursor) {
  SDL_Cursor* c = cursor == crHandPoint ? hand_.get() : arrow_.get();
  if (c && c != shown_cursor_) {
    SDL_SetCursor(c);
    shown_cursor_ = c;
  }
}

void SdlBackend::SetCursorVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::MessageBox(MessageKind kind, const std::string& caption, const std::string& text) {
  const std::string utf_caption = Windows1252ToUtf8(caption);
  const std::string utf_text = Windows1252ToUtf8(text);
  // Always on standard error too: the box may be unseen, and a log of a run keeps it.
  // A full pipe on standard error does not hold the program.
  WriteErrorLine(utf_caption + ": " + utf_text);
  // The program is ending on a signal: a box would hold it until someone answers.
  if (StopRequested()) return;
  Uint32 flags = 0;
  if (kind == MessageKind::Error) flags = SDL_MESSAGEBOX_ERROR;
  if (kind == MessageKind::Information) flags = SDL_MESSAGEBOX_INFORMATION;
  Form* owner = Top(modal_) ? Top(modal_) : Top(visible_);
  Window* w = owner ? WindowOf(*owner) : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, utf_caption.c_str(), utf_text.c_str(),
                               w ? w->window.get() : nullptr) != 0) {
    // The window system has no box SDL can show (Wayland without zenity): the program draws
    // its own, in a window of its own.
    ShowMessageForm(caption, text);
    return;
  }
  // Input given to the windows while the box was up is not for them.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
}

}  // namespace platform
