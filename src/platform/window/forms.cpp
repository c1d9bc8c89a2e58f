/*
 * Keeps a form's pixels in surface_ and connects the form to the application's message loop and
 * window backend. Show and Invalidate only set paint_pending_; Repaint and DeliverPaint clear it
 * and go through Paint, which runs the handler and then presents. Input goes to a child control or
 * to the form's own handlers, chosen by ControlAt for the mouse and by focus_ for keys, while
 * pressed_ and left_down_on_form_ tie a release to its press. Without an Application the backend
 * calls are skipped, but ShowModal needs one for its nested loop.
 */
#include "platform/window/forms.h"

#include <algorithm>
#include <exception>

#include "platform/window/application.h"
#include "platform/window/controls.h"
#include "platform/window/system.h"

namespace platform {

namespace {

Backend* BackendIfAny() {
  return Application::Exists() ? &Application::Get().GetBackend() : nullptr;
}

}  // namespace

Form::Form() : canvas_(&surface_) {
  if (Application::Exists()) Application::Get().FormBorn(this);
}

Form::~Form() {
  if (Application::Exists()) {
    Application& app = Application::Get();
    if (app.IsLive(this)) {
      app.GetBackend().FormDestroyed(*this);
      app.FormGone(this);
    }
  }
}

void Form::SetClientSize(int width, int height) {
  surface_.Resize(width, height, color);
}

void Form::SetPos(int left, int top) {
  left_ = left;
  top_ = top;
}

Surface Form::ComposeFrame() {
  Surface frame;
  ComposeFrame(frame);
  return frame;
}

// Starts from a copy of the backing pixels, so what controls paint never reaches surface_.
// Controls paint in the order they were added, which puts the last on top, the same order
// ControlAt assumes.
void Form::ComposeFrame(Surface& frame) {
  frame.width = surface_.width;
  frame.height = surface_.height;
  frame.pixels.assign(surface_.pixels.begin(), surface_.pixels.end());
  Canvas canvas(&frame);
  for (Control* control : controls_) {
    if (control->visible) control->Paint(canvas);
  }
}

void Form::Show() {
  Backend* backend = BackendIfAny();
  if (visible_) {
    if (backend) backend->FormShown(*this);  // raises it
    return;
  }
  // Centres by halving the spare room: a 800 wide form on a 1024 wide display gets left = 112. A
  // form larger than the display is held at 0, so its top-left corner stays on screen.
  if (position == FormPosition::ScreenCenter && backend) {
    const DisplayInfo display = backend->Display();
    SetPos(std::max(0, (display.width - ClientWidth()) / 2),
           std::max(0, (display.height - ClientHeight()) / 2));
  }
  visible_ = true;
  // A focus already set survives hiding and showing again; otherwise the first usable control that
  // wants focus gets it.
  if (!focus_) {
    for (Control* control : controls_) {
      if (control->visible && control->enabled && control->WantsFocus()) {
        focus_ = control;
        break;
      }
    }
  }
  if (backend) backend->FormShown(*this);
  paint_pending_ = true;
}

void Form::Hide() {
  // Dropped even when the form is already hidden, so no old request is left waiting for the next
  // Show.
  paint_pending_ = false;
  if (!visible_) return;
  visible_ = false;
  pressed_ = nullptr;
  left_down_on_form_ = false;
  if (Backend* backend = BackendIfAny()) backend->FormHidden(*this);
}

int Form::ShowModal() {
  Application& app = Application::Get();
  // The screen cursor is global: what the dialog sets while it is up is undone when it closes.
  const int cursor_found = app.screen_cursor;
  modal_result_ = mrNone;
  Show();
  in_modal_ = true;
  app.PushModal(this);
  app.GetBackend().FormModal(*this, true);
  // Both ways out of the loop, a normal close and an exception, run this same undoing, so the
  // modal stack and the screen cursor are restored either way.
  const auto leave = [&] {
    in_modal_ = false;
    app.PopModal(this);
    app.GetBackend().FormModal(*this, false);
    Hide();
    app.WindowWentAway(this);
    if (app.screen_cursor != cursor_found) SetScreenCursor(cursor_found);
  };
  try {
    for (;;) {
      if (app.Terminated() && modal_result_ == mrNone) modal_result_ = mrCancel;
      if (modal_result_ != mrNone) {
        CloseAction action = CloseAction::Hide;
        FormClose(action);
        // FormClose can keep the dialog open with None, but not once the application has
        // terminated; otherwise the loop could never end.
        if (action != CloseAction::None || app.Terminated()) break;
        modal_result_ = mrNone;  // the form refused to close
      }
      app.HandleOneEvent(true);
    }
  } catch (...) {
    leave();
    throw;
  }
  leave();
  return modal_result_;
}

void Form::Close() {
  if (in_modal_) {
    // The modal loop runs FormClose and hides the form.
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  CloseAction action = CloseAction::Hide;
  FormClose(action);
  if (action == CloseAction::None) return;
  Hide();
  if (Application::Exists() && Application::Get().MainForm() == this) {
    Application::Get().MainFormClosed();
  }
}

void Form::Repaint() {
  // A hidden form has nothing on screen to repaint; it is painted when shown.
  if (!visible_) return;
  // Cleared before painting, so an Invalidate made inside FormPaint stays pending and gets its own
  // paint.
  paint_pending_ = false;
  Paint();
}

void Form::Invalidate() {
  if (visible_) paint_pending_ = true;
}

void Form::PresentFrame() {
  if (Backend* backend = BackendIfAny()) backend->Present(*this);
}

void Form::Destroy() {
  if (destroyed_) return;
  // Set before the handler runs, so a nested Destroy, or one after FormDestroy threw, does not run
  // it again.
  destroyed_ = true;
  FormDestroy();
}

Control* Form::ControlAt(int x, int y) const {
  // The last control added lies on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* control = *it;
    if (control->visible && control->enabled && control->Bounds().Contains(x, y)) return control;
  }
  return nullptr;
}

void Form::DeliverMouseMove(ShiftState shift, int x, int y) {
  PointerMoved(x, y);
  // While the left button is held from a press on the form, moves keep reaching the form even over
  // a control, so a drag is not interrupted.
  if (left_down_on_form_ || !ControlAt(x, y)) FormMouseMove(shift, x, y);
}

void Form::DeliverMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (Control* control = ControlAt(x, y)) {
    if (control->WantsFocus()) focus_ = control;
    if (button == MouseButton::Left) {
      pressed_ = control;
      left_down_on_form_ = false;
    }
    // Controls take coordinates from their own corner: with left = 100, a press at x = 130 arrives
    // as 30.
    const Rect& b = control->Bounds();
    control->MouseDown(button, x - b.left, y - b.top);
    return;
  }
  if (button == MouseButton::Left) {
    pressed_ = nullptr;
    left_down_on_form_ = true;
  }
  FormMouseDown(button, shift, x, y);
}

void Form::DeliverMouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left) {
    if (Control* control = pressed_) {
      // Forgotten before Click runs, since the handler may start a nested loop that delivers more
      // mouse input.
      pressed_ = nullptr;
      const bool registered =
          std::find(controls_.begin(), controls_.end(), control) != controls_.end();
      if (registered && control->visible && control->enabled && control->Bounds().Contains(x, y)) {
        control->Click();
      }
      // The form gets no FormMouseUp for a press that began on a control, even if the release
      // missed it and no click was made.
      return;
    }
    if (left_down_on_form_) {
      left_down_on_form_ = false;
      // A press and release on the form is a click; its handler runs before the mouse-up one.
      if (surface_.Bounds().Contains(x, y)) FormClick();
      FormMouseUp(button, shift, x, y);
      return;
    }
  }
  if (!ControlAt(x, y)) FormMouseUp(button, shift, x, y);
}

void Form::DeliverKeyPress(char key) {
  if (focus_ && focus_->visible && focus_->enabled) {
    // The result is ignored: a key the focused control does not handle is not passed on to the
    // form.
    focus_->KeyPress(key);
    return;
  }
  FormKeyPress(key);
}

void Form::DeliverKeyDown(Key key, ShiftState shift) {
  if (focus_ && focus_->visible && focus_->enabled) {
    focus_->KeyDown(key);
    return;
  }
  FormKeyDown(key, shift);
}

std::vector<Rect> Form::ClickTargets() {
  std::vector<Rect> targets;
  for (const Control* c : controls_)
    if (c->visible && c->enabled && !c->WantsFocus()) targets.push_back(c->Bounds());
  return targets;
}

void Form::DeliverPaint() {
  paint_pending_ = false;
  if (!visible_) return;
  Paint();
}

void Form::Paint() {
  ++paints_;
  // Assumed failed until the handler returns: if FormPaint throws, the flag stays true and nothing
  // is presented.
  paint_failed_ = true;
  FormPaint();
  paint_failed_ = false;
  PresentFrame();
}

void Form::AddControl(Control* control) {
  if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) {
    controls_.push_back(control);
  }
}

void Form::RemoveControl(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  // Both pointers are dropped with the control, which may be in its destructor, so later input
  // cannot reach a dead object.
  if (focus_ == control) focus_ = nullptr;
  if (pressed_ == control) pressed_ = nullptr;
}

void FormDeleter::operator()(Form* form) const {
  try {
    // FormDestroy has to run before delete, because by the time ~Form runs the derived part is
    // gone and the virtual call would reach the empty base handler. A standard exception from it
    // is caught here so that the form is still deleted.
    form->Destroy();
  } catch (const std::exception& error) {
    if (Application::Exists()) Application::Get().HandleException(error);
  }
  delete form;
}

}  // namespace platform
