/*
 * Turns key and controller presses into pointer moves and clicks on a form. KeyboardPlay decides
 * whether an event is its own and hands controller presses to PadPlay; both end in the same small
 * helpers. Stepping and direction moves only ask the backend to warp the pointer to the middle of
 * a click target. A click reads the position back from the application, so the pointer fields of
 * Application are what links one press to the next.
 */
#include "platform/window/keyboard_play.h"

#include "platform/base/trace.h"
#include "platform/window/controls.h"
#include "platform/window/pad_direction.h"

namespace platform {
namespace {

// The right and bottom edges are exclusive, hence the -1: edges 10 and 20 give 14, and a target
// one pixel wide from 5 to 6 gives 5, which is still inside it.
Point Middle(const Rect& r) {
  return Point{(r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2};
}

// Tab and Shift+Tab, and the shoulder buttons.
void Step(Application& app, Form& form, bool backwards) {
  Point p;
  if (NextClickPoint(form.ClickTargets(), app.pointer_form == &form, app.pointer_x, app.pointer_y,
                     backwards, p))
    app.GetBackend().WarpPointer(form, p.x, p.y);
}

// Enter, Space and A: a press and release of the left button where the pointer is.
void ClickAtPointer(Application& app, Form& form) {
  // The coordinates belong to pointer_form, so on another form they would click a wrong place.
  if (app.pointer_form != &form) return;
  // Copied before the press, because its handlers may change the pointer fields; the release must
  // land on the same point.
  const int x = app.pointer_x;
  const int y = app.pointer_y;
  form.DeliverMouseDown(MouseButton::Left, 0, x, y);
  // The press may have closed or destroyed the form, so IsLive has to come before any call on it.
  if (app.IsLive(&form) && form.Visible()) form.DeliverMouseUp(MouseButton::Left, 0, x, y);
}

// The d-pad and the left stick: the nearest target that way; with the pointer off the form,
// the first target, as Tab takes it.
void Move(Application& app, Form& form, Direction direction) {
  const std::vector<Rect> targets = form.ClickTargets();
  if (targets.empty()) return;
  int next = 0;
  if (app.pointer_form == &form)
    next = TargetInDirection(targets, DirectionOrigin(targets, app.pointer_x, app.pointer_y),
                             direction);
  // No target lies that way, and the pointer stays.
  if (next < 0) return;
  const Point p = Middle(targets[static_cast<size_t>(next)]);
  app.GetBackend().WarpPointer(form, p.x, p.y);
}

const char* PadName(PadButton b) {
  switch (b) {
    case PadButton::A:
      return "a";
    case PadButton::B:
      return "b";
    case PadButton::LeftShoulder:
      return "leftshoulder";
    case PadButton::RightShoulder:
      return "rightshoulder";
    case PadButton::Up:
      return "up";
    case PadButton::Down:
      return "down";
    case PadButton::Left:
      return "left";
    case PadButton::Right:
      return "right";
  }
  return "?";
}

bool PadPlay(Application& app, Form& form, PadButton button) {
  BRINDOCK_TRACE(trace::kInput, std::string("pad ") + PadName(button) + " on " + form.caption);
  switch (button) {
    case PadButton::A:
      ClickAtPointer(app, form);
      break;
    case PadButton::B:
      form.DeliverKeyDown(Key::Escape, 0);  // as Esc: no in the question dialog
      break;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      Step(app, form, button == PadButton::LeftShoulder);
      break;
    case PadButton::Up:
      Move(app, form, Direction::Up);
      break;
    case PadButton::Down:
      Move(app, form, Direction::Down);
      break;
    case PadButton::Left:
      Move(app, form, Direction::Left);
      break;
    case PadButton::Right:
      Move(app, form, Direction::Right);
      break;
  }
  return true;
}

}  // namespace

bool NextClickPoint(const std::vector<Rect>& targets, bool pointer_on_form, int x, int y,
                    bool backwards, Point& point) {
  const int n = static_cast<int>(targets.size());
  if (n == 0) return false;
  // -1 stands for a pointer on no target. Where targets overlap, the first in the list counts as
  // the current one.
  int current = -1;
  for (int i = 0; pointer_on_form && i < n; ++i) {
    if (targets[static_cast<size_t>(i)].Contains(x, y)) {
      current = i;
      break;
    }
  }
  // The order wraps at both ends. With three targets, backwards from 0 gives (0 + 3 - 1) % 3 = 2;
  // adding n first keeps the left side from going negative.
  int next;
  if (current < 0)
    next = backwards ? n - 1 : 0;
  else
    next = backwards ? (current + n - 1) % n : (current + 1) % n;
  point = Middle(targets[static_cast<size_t>(next)]);
  return true;
}

bool KeyboardPlay(Application& app, Form& form, const Event& event) {
  if (event.type == Event::Type::PadPress) return PadPlay(app, form, event.pad);
  const bool tab = event.type == Event::Type::KeyDown && event.key == Key::Tab;
  const bool enter = event.type == Event::Type::KeyDown && event.key == Key::Enter;
  const bool space = event.type == Event::Type::KeyPress && event.ch == ' ';
  if (!tab && !enter && !space) return false;
  if (space) {
    // A focused control that is hidden or disabled does not hold the space back, so the space then
    // clicks.
    const Control* focus = form.Focused();
    if (focus && focus->visible && focus->enabled && focus->WantsFocus()) return false;
  }
  if (tab)
    Step(app, form, (event.shift & ssShift) != 0);
  else
    ClickAtPointer(app, form);
  return true;
}

}  // namespace platform
