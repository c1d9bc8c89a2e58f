#include "platform/headless/headless_backend.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/clips/clip_decoder.h"
#include "platform/pictures/canvas.h"
#include "platform/sound/wav_file.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"

namespace platform {

namespace {

// A run that asks for events when its script has nothing more ends by closing the active
// form; a form that will not close gets a quit after this many requests.
constexpr int kIdleClosesBeforeQuit = 100;

}  // namespace

HeadlessBackend::HeadlessBackend(DisplayInfo display) : display_(display) {}

void HeadlessBackend::MoveMouse(int x, int y, Form* target) {
  Event e;
  e.type = Event::Type::MouseMove;
  e.x = x;
  e.y = y;
  e.target = target;
  Post(e);
}

void HeadlessBackend::Click(int x, int y, Form* target) {
  MoveMouse(x, y, target);
  Event e;
  e.x = x;
  e.y = y;
  e.target = target;
  e.button = MouseButton::Left;
  e.type = Event::Type::MouseDown;
  Post(e);
  e.type = Event::Type::MouseUp;
  Post(e);
}

void HeadlessBackend::RightClick(int x, int y, Form* target) {
  MoveMouse(x, y, target);
  Event e;
  e.x = x;
  e.y = y;
  e.target = target;
  e.button = MouseButton::Right;
  e.type = Event::Type::MouseDown;
  Post(e);
  e.type = Event::Type::MouseUp;
  Post(e);
}

void HeadlessBackend::PressKey(char ch, Form* target) {
  Event e;
  e.type = Event::Type::KeyPress;
  e.ch = ch;
  e.target = target;
  Post(e);
}

void HeadlessBackend::PressKey(Key key, Form* target) {
  Event e;
  e.type = Event::Type::KeyDown;
  e.key = key;
  e.target = target;
  Post(e);
}

void HeadlessBackend::PressPad(PadButton button, Form* target) {
  Event e;
  e.type = Event::Type::PadPress;
  e.pad = button;
  e.target = target;
  Post(e);
}

void HeadlessBackend::TypeText(const std::string& text, Form* target) {
  for (char ch : text) PressKey(ch, target);
}

void HeadlessBackend::RequestClose(Form* target) {
  Event e;
  e.type = Event::Type::CloseRequest;
  e.target = target;
  Post(e);
}

void HeadlessBackend::Expose(Form* target) {
  Event e;
  e.type = Event::Type::Expose;
  e.target = target;
  Post(e);
}

void HeadlessBackend::Post(const Event& event) {
  queue_.push_back(event);
  if (queue_.back().at_ms < 0) queue_.back().at_ms = inject_at_ms;
}

void HeadlessBackend::EndBusy() {
  while (!queue_.empty() && queue_.front().at_ms >= 0 &&
         static_cast<std::uint64_t>(queue_.front().at_ms) <= now_ms) {
    const Event event = queue_.front();
    queue_.pop_front();
    if (event.type == Event::Type::MouseMove) {
      busy_move_ = event;
    } else if (event.type == Event::Type::CloseRequest || event.type == Event::Type::Quit) {
      kept_.push_back(event);
    } else if (event.type == Event::Type::Expose) {
      queue_.push_front(event);  // not input: stays for the message loop
      break;
    }
  }
}

const Surface* HeadlessBackend::LastFrame(const Form& form) const {
  for (const auto& [owner, frame] : frames_) {
    if (owner == &form) return &frame;
  }
  return nullptr;
}

void HeadlessBackend::FormShown(Form& form) {
  shown_forms.push_back(&form);
}

void HeadlessBackend::FormHidden(Form& /*form*/) {}

void HeadlessBackend::FormDestroyed(Form& form) {
  frames_.erase(std::remove_if(frames_.begin(), frames_.end(),
                               [&](const auto& entry) { return entry.first == &form; }),
                frames_.end());
  shown_forms.erase(std::remove(shown_forms.begin(), shown_forms.end(), &form), shown_forms.end());
}

void HeadlessBackend::Present(Form& form) {
  ++presents;
  if (!keep_frames) return;
  for (auto& [owner, frame] : frames_) {
    if (owner == &form) {
      form.ComposeFrame(frame);
      return;
    }
  }
  frames_.emplace_back(&form, form.ComposeFrame());
}

bool HeadlessBackend::NextEvent(Event& event, bool wait) {
  // The end of a busy period: the pointer's last position first, then the kept requests.
  if (busy_move_) {
    event = *busy_move_;
    busy_move_.reset();
    return true;
  }
  if (!kept_.empty()) {
    event = kept_.front();
    kept_.pop_front();
    return true;
  }
  // WaitIdle asked the script just before and it queued nothing: not asked twice.
  const bool asked = idle_asked_;
  idle_asked_ = false;
  if (queue_.empty() && wait && on_idle && !asked) on_idle();
  if (!queue_.empty() && queue_.front().at_ms >= 0) {
    const auto at = static_cast<std::uint64_t>(queue_.front().at_ms);
    if (at > now_ms) {
      if (!wait) return false;  // not arrived yet
      now_ms = at;              // the program waits for it
    }
  }
  if (queue_.empty()) {
    if (!wait) return false;
    event = Event();
    event.type =
        ++idle_closes_ > kIdleClosesBeforeQuit ? Event::Type::Quit : Event::Type::CloseRequest;
    return true;
  }
  idle_closes_ = 0;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool HeadlessBackend::WaitIdle(int descriptor, int timeout_ms) {
  if (busy_move_ || !kept_.empty()) return true;
  // Idle work that is due is done before the script goes on.
  if (queue_.empty() && timeout_ms < 0 && on_idle) on_idle();
  if (!queue_.empty()) {
    // Only events of a later time are still queued: the clock moves on towards the first.
    auto at = static_cast<std::uint64_t>(std::max<std::int64_t>(queue_.front().at_ms, 0));
    if (timeout_ms >= 0) at = std::min(at, now_ms + static_cast<std::uint64_t>(timeout_ms));
    now_ms = std::max(now_ms, at);
    return true;
  }
  // A descriptor that is readable now (files the script changed) is looked at at once.
  pollfd p{descriptor, POLLIN, 0};
  if (descriptor >= 0 && ::poll(&p, 1, 0) > 0) return true;
  if (timeout_ms < 0) {
    idle_asked_ = on_idle != nullptr;
    return false;
  }
  now_ms += static_cast<std::uint64_t>(timeout_ms);
  return true;
}

void HeadlessBackend::SetCursor(int c) {
  cursor = c;
  if (record_cursors) cursors.push_back(c);
}

void HeadlessBackend::WarpPointer(Form& form, int x, int y) {
  warps.push_back(Point{x, y});
  // The window system reports the warp as a move, ahead of what the script queued after.
  Event e;
  e.type = Event::Type::MouseMove;
  e.target = &form;
  e.x = x;
  e.y = y;
  e.at_ms = static_cast<std::int64_t>(now_ms);
  queue_.push_front(e);
}

void HeadlessBackend::SetCursorVisible(bool visible) {
  cursor_visible = visible;
}

void HeadlessBackend::MessageBox(MessageKind kind, const std::string& caption,
                                 const std::string& text) {
  boxes.push_back(Box{kind, caption, text});
}

void HeadlessBackend::Sleep(int milliseconds) {
  sleeps.push_back(milliseconds);
  now_ms += static_cast<std::uint64_t>(std::max(milliseconds, 0));
  EndBusy();
}

void HeadlessBackend::PlaySound(const std::string& native_path) {
  // Plays for as long as the real device would; a sound that cannot be played takes no time.
  int duration = 0;
  try {
    duration = ReadWav(native_path).DurationMs();
  } catch (const SoundError&) {
  }
  sounds.push_back(Sound{native_path, duration});
  now_ms += static_cast<std::uint64_t>(duration);
  EndBusy();
}

void HeadlessBackend::PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) {
  Clip record{};
  record.path = clip.Path();
  record.rect = rect;
  ClipDecoder::Frame frame;
  while (clip.NextFrame(frame)) {
    const Canvas source(&frame.image);
    form.GetCanvas().CopyRect(rect, source, frame.image.Bounds());
    ++record.frames;
  }
  record.duration_ms = static_cast<int>(std::lround(clip.DurationSeconds() * 1000.0));
  clips.push_back(record);
  now_ms += static_cast<std::uint64_t>(std::max(record.duration_ms, 0));
  EndBusy();
  if (form.Visible()) Present(form);
}

}  // namespace platform
