#pragma once
// Forms: a window with a persistent backing canvas (the form's pixels, which all drawing goes
// to), event handlers, child controls, show / modal show / close and modal results.
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/pictures/canvas.h"
#include "platform/window/input.h"

namespace platform {

class Control;

enum class CloseAction { None, Hide, Free, Minimize };
enum class FormPosition { Designed, ScreenCenter };

class Form {
 public:
  Form();
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Settings. Forms are borderless windows; the screen stays on top of other windows.
  std::string caption;
  Color color = Rgb(192, 192, 192);
  bool stay_on_top = false;
  FormPosition position = FormPosition::Designed;

  void SetClientSize(int width, int height);  // resizes the backing canvas (new area: color)
  int ClientWidth() const { return surface_.width; }
  int ClientHeight() const { return surface_.height; }
  void SetPos(int left, int top);
  int Left() const { return left_; }
  int Top() const { return top_; }

  Canvas& GetCanvas() { return canvas_; }
  const Surface& BackingSurface() const { return surface_; }
  // The backing canvas with the visible controls drawn over it: what the window shows.
  Surface ComposeFrame();
  // The same into FRAME, reusing its memory (a backend that presents often).
  void ComposeFrame(Surface& frame);

  // Life.
  void Show();  // shows the window; asks for one paint
  void Hide();
  bool Visible() const { return visible_; }
  // Shows the form modally: runs a nested message loop until the modal result is set or the
  // form closes, then hides it. A close request ends it with mrCancel.
  int ShowModal();
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  bool InModalLoop() const { return in_modal_; }
  // Runs FormClose; unless the action is None, hides the form; for the main form, ends the
  // message loop; for a modal form, ends its loop with mrCancel when no result is set.
  void Close();
  // Calls the paint handler at once, then presents; settles every paint asked for before.
  void Repaint();
  // Asks for one paint from the message loop: a window of the program that covered the form
  // went away. Requests made before the paint is delivered make one paint.
  void Invalidate();
  // Presents the backing canvas now: one explicit frame (slide frames, blink steps).
  void PresentFrame();
  // A paint asked for by Show or Invalidate and not yet delivered. The message loop delivers
  // it only while the form is visible (Repaint paints a shown form at once). The window
  // system's exposes ask for none: they only show the form's pixels again.
  bool PaintPending() const { return paint_pending_; }
  // The form's last paint raised an error (and none has completed since).
  bool PaintFailed() const { return paint_failed_; }
  // Paints made so far, through Repaint or the message loop (tests count them).
  int Paints() const { return paints_; }

  // Event handlers.
  virtual void FormCreate() {}
  virtual void FormClose(CloseAction& /*action*/) {}
  virtual void FormDestroy() {}
  virtual void FormPaint() {}
  virtual void FormClick() {}
  virtual void FormMouseDown(MouseButton, ShiftState, int /*x*/, int /*y*/) {}
  virtual void FormMouseMove(ShiftState, int /*x*/, int /*y*/) {}
  // Every pointer move over the form, over its controls too, before FormMouseMove.
  virtual void PointerMoved(int /*x*/, int /*y*/) {}
  virtual void FormMouseUp(MouseButton, ShiftState, int /*x*/, int /*y*/) {}
  virtual void FormKeyPress(char& /*key*/) {}
  // A key that is not a typed character, when no control has the focus.
  virtual void FormKeyDown(Key /*key*/, ShiftState /*shift*/) {}
  // Keyboard play: the areas a player can click, in Tab order. By default the visible,
  // enabled controls that do not take typed text, in the order they were made.
  virtual std::vector<Rect> ClickTargets();

  // Runs FormDestroy once (also called by the deleter of FormPtr and by the application).
  void Destroy();

  // Used by the application's message loop to deliver window-system input. A left button
  // press and release on the same control or form is a click: the click handler runs before
  // the mouse-up handler, as in the original library.
  void DeliverMouseMove(ShiftState shift, int x, int y);
  void DeliverMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void DeliverMouseUp(MouseButton button, ShiftState shift, int x, int y);
  void DeliverKeyPress(char key);
  void DeliverKeyDown(Key key, ShiftState shift = 0);
  void DeliverPaint();  // FormPaint, then present

  // Controls register themselves with their parent.
  void AddControl(Control* control);
  void RemoveControl(Control* control);
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Focused() const { return focus_; }
  void SetFocus(Control* control) { focus_ = control; }

  // Backend data (window handle etc.).
  void* backend_data = nullptr;

 private:
  Control* ControlAt(int x, int y) const;
  void Paint();  // the paint handler, then present

  Surface surface_;
  Canvas canvas_;
  int left_ = 0;
  int top_ = 0;
  bool visible_ = false;
  bool destroyed_ = false;
  bool in_modal_ = false;
  int modal_result_ = mrNone;
  std::vector<Control*> controls_;
  Control* focus_ = nullptr;
  Control* pressed_ = nullptr;
  bool left_down_on_form_ = false;
  bool paint_pending_ = false;
  bool paint_failed_ = false;
  int paints_ = 0;
};

// Owns a form made outside the application's list (a dialog for one question): FormCreate has
// run when MakeForm returns, FormDestroy runs when the pointer lets go.
struct FormDeleter {
  void operator()(Form* form) const;
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

template <class T, class... Args>
FormPtr<T> MakeForm(Args&&... args) {
  FormPtr<T> form(new T(std::forward<Args>(args)...));
  form->FormCreate();
  return form;
}

}  // namespace platform
