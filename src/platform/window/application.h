#pragma once
// The application object: title, the executable's folder, the forms it owns, the message loop
// with nested modal loops, the default error report and the process exit code.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/folders.h"
#include "platform/window/backend.h"
#include "platform/window/forms.h"
#include "platform/window/hooks.h"

namespace platform {

class Application {
 public:
  // There is one application at a time; it is reachable through Get() while it lives.
  explicit Application(std::unique_ptr<Backend> backend);
  ~Application();  // destroys the forms it owns (FormDestroy, in creation order)
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Get();
  static bool Exists();

  std::string title;
  // The process exit code (the last writer wins). -1 reaches a POSIX caller as 255.
  int exit_code = 0;

  // The folder of the running executable, with a trailing '/'. Tests may override it.
  std::string ExeFolder() const;
  void SetExeFolder(std::string folder) { folders_.Get().program = std::move(folder); }
  // The folder that relative store paths resolve against (font files, strip fonts and the
  // question dialog's pictures are opened by a bare relative path). Empty: the process's
  // current directory, which is never changed.
  const std::string& CurrentFolder() const { return folders_.Get().current; }
  void SetCurrentFolder(std::string folder) { folders_.Get().current = std::move(folder); }

  Backend& GetBackend() { return *backend_; }

  // Creates a form owned by the application and runs its FormCreate. The first form created
  // is the main form: when it closes, the message loop ends.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *form;
    forms_.push_back(std::move(form));
    if (!main_form_) main_form_ = &ref;
    ref.FormCreate();
    return ref;
  }
  Form* MainForm() const { return main_form_; }
  // Destroys the owned forms now (FormDestroy, then free), in creation order.
  void DestroyForms();

  // The loop's hooks (see hooks.h). The two that only look take any number of observers,
  // called in the order they were added; the two that decide have one owner each, and a second
  // Take throws: a key taken by one filter never reaches another, and the wait watches one
  // descriptor, so two users would need a rule between them that the one owner writes itself
  // (the session tries its own keys, then keyboard play).
  //
  // Observes every event the loop handles, after it (the program publishes what a termination
  // signal must still save).
  Observers<> after_event;

  // Runs the message loop until the main form closes, Terminate is called or a termination
  // signal asks the program to stop (modal loops then end with mrCancel).
  void Run();
  // Handles every pending event without waiting.
  void ProcessMessages();
  // Handles one event; waits for one when wait is set. Returns false when none was handled.
  bool HandleOneEvent(bool wait);
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }
  // Called by Form::Close of the main form.
  void MainFormClosed() { terminated_ = true; }

  // The form that receives input now: the innermost modal form, else the main form.
  Form* ActiveForm() const;
  void PushModal(Form* form);
  void PopModal(Form* form);
  void FormGone(Form* form);  // a form is being destroyed
  void FormBorn(Form* form);  // every form registers itself while it lives
  bool IsLive(const Form* form) const;
  // Forms by their place among the live forms, oldest first (recordings name forms so).
  int FormIndex(const Form* form) const;
  Form* FormAt(int index) const;
  // Where the pointer was last reported, in the coordinates of pointer_form (null: nowhere).
  Form* pointer_form = nullptr;
  int pointer_x = 0;
  int pointer_y = 0;

  // Sees every event the message loop takes from the window system, before it is handled
  // (recording a session).
  Observers<const Event&> input_observer;
  // Work the loop looks after while it waits for input, never blocking in it (the author
  // mode's file watcher). `run` returns true when it handled something (the wait then ends as
  // after an event) and sets `due_ms` to the milliseconds after which it wants to run again
  // (-1: only when `descriptor` is readable or input arrives). Errors it raises are reported
  // as an event handler's are. Not owned: the loop waits for input alone, as always. The owner
  // may change the descriptor while it holds it.
  struct IdleWork {
    int descriptor = -1;
    std::function<bool(int& due_ms)> run;
  };
  OwnedHook<IdleWork> idle_work{"the idle work"};

  // Offered every key and controller press before the form and its controls; true when it
  // took it (keyboard and controller play, screenshots, author keys). Not owned: keys go to
  // the forms alone, and controller presses nowhere.
  using KeyFilter = std::function<bool(Form&, const Event&)>;
  OwnedHook<KeyFilter> key_filter{"the key filter"};

  // Presents every visible form (before a wait, so the screen shows what was drawn).
  void PresentVisibleForms();

  // A window of the program went away (a modal form ended; `gone` is null for a message box):
  // every other visible form gets a paint request for what it may have covered. After a
  // message box, a form whose own paint failed gets none: the box reported that failure, and
  // painting again would only show it again.
  void WindowWentAway(const Form* gone);
  // A modal message box with one OK button; the forms under it get their paint requests when
  // it closes.
  void ShowBox(MessageKind kind, const std::string& caption, const std::string& text);

  // The global screen cursor and the ShowCursor counter (visible while >= 0).
  int screen_cursor = 0;
  int cursor_show_count = 0;

  // The default error report of the message loop: an error box captioned with the title and
  // the error's text, a full stop added when it does not end with one.
  void HandleException(const std::exception& error);
  // The report of an error that escapes start-up: a box titled "Application Error" naming
  // the error class and its text; sets the exit code to 1.
  void ShowStartupError(const std::exception& error);

 private:
  bool HandleOneEventNow(bool wait);
  // Waits for the next event while looking after idle_work; false when idle work was handled
  // instead (or the wait ended for a termination signal) and `handled` says which.
  bool NextEventWithIdleWork(Event& event, bool& handled);
  void Dispatch(const Event& event);

  std::unique_ptr<Backend> backend_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* main_form_ = nullptr;
  std::vector<Form*> modal_stack_;
  std::vector<Form*> live_forms_;  // forms of the list and forms made with MakeForm
  bool terminated_ = false;
  FolderScope folders_;  // what store paths resolve against while the application lives
};

}  // namespace platform
