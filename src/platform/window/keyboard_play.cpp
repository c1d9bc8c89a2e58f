#include "platform/window/keyboard_play.h"

#include "platform/window/controls.h"

namespace platform {

bool NextClickPoint(const std::vector<Rect>& targets, bool pointer_on_form, int x, int y,
                    bool backwards, Point& point) {
  const int n = static_cast<int>(targets.size());
  if (n == 0) return false;
  int current = -1;
  for (int i = 0; pointer_on_form && i < n; ++i) {
    if (targets[static_cast<size_t>(i)].Contains(x, y)) {
      current = i;
      break;
    }
  }
  int next;
  if (current < 0)
    next = backwards ? n - 1 : 0;
  else
    next = backwards ? (current + n - 1) % n : (current + 1) % n;
  const Rect& r = targets[static_cast<size_t>(next)];
  point = Point{(r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2};
  return true;
}

bool KeyboardPlay(Application& app, Form& form, const Event& event) {
  const bool tab = event.type == Event::Type::KeyDown && event.key == Key::Tab;
  const bool enter = event.type == Event::Type::KeyDown && event.key == Key::Enter;
  const bool space = event.type == Event::Type::KeyPress && event.ch == ' ';
  if (!tab && !enter && !space) return false;
  if (space) {
    const Control* focus = form.Focused();
    if (focus && focus->visible && focus->enabled && focus->WantsFocus()) return false;
  }
  const bool on_form = app.pointer_form == &form;
  if (tab) {
    Point p;
    if (NextClickPoint(form.ClickTargets(), on_form, app.pointer_x, app.pointer_y,
                       (event.shift & ssShift) != 0, p))
      app.GetBackend().WarpPointer(form, p.x, p.y);
    return true;
  }
  // A click where the pointer is, as a press and release of the left button there.
  if (!on_form) return true;
  const int x = app.pointer_x;
  const int y = app.pointer_y;
  form.DeliverMouseDown(MouseButton::Left, 0, x, y);
  if (app.IsLive(&form) && form.Visible()) form.DeliverMouseUp(MouseButton::Left, 0, x, y);
  return true;
}

}  // namespace platform
