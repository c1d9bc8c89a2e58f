/*
 * One Application object drives the program: it takes events from the backend, hands them to forms
 * and shows uncaught errors in a box. Each turn of the loop delivers one pending paint, or else
 * one event or one piece of idle work. Dispatch picks the target form, and a modal form shuts out
 * input for the others. Handlers may destroy forms, so raw form pointers are checked against
 * live_forms_ before they are used again, and FormGone removes a dying form from the lists that
 * hold it.
 */
#include "platform/window/application.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/base/errors.h"
#include "platform/base/signals.h"
#include "platform/base/trace.h"
#include "platform/files/paths.h"

namespace platform {

namespace {

Application* g_application = nullptr;

// "File not found" becomes "File not found."; an empty text stays empty.
std::string WithFullStop(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  if (g_application) throw std::logic_error("only one application may exist at a time");
  if (!backend_) throw std::invalid_argument("the application needs a backend");
  // Set last: a constructor that throws runs no destructor, so nothing would clear the pointer
  // again.
  g_application = this;
}

Application::~Application() {
  // DestroyForms rethrows a handler's error. It is shown here, while backend_ still exists,
  // because members are destroyed only after this body.
  try {
    DestroyForms();
  } catch (const std::exception& error) {
    HandleException(error);
  }
  // Forms made elsewhere (dialogs) and still alive lose their window now.
  for (Form* form : std::vector<Form*>(live_forms_)) backend_->FormDestroyed(*form);
  live_forms_.clear();
  g_application = nullptr;
}

Application& Application::Get() {
  if (!g_application) throw std::logic_error("no application exists");
  return *g_application;
}

bool Application::Exists() {
  return g_application != nullptr;
}

std::string Application::ExeFolder() const {
  return folders_.Get().program.empty() ? ExecutableFolder() : folders_.Get().program;
}

void Application::DestroyForms() {
  // FormDestroy of every form first, in creation order, then the objects themselves; a form's
  // destroy handler may still look at a form made after it.
  std::vector<std::unique_ptr<Form>> forms = std::move(forms_);
  // With the list emptied first, a second call, such as the destructor's after an explicit one,
  // finds nothing to destroy.
  forms_.clear();
  std::exception_ptr first_error;
  for (auto& form : forms) {
    try {
      form->Destroy();
    } catch (...) {
      // One failing handler does not stop the others: the first error is kept and rethrown once
      // all the forms are freed, and later ones are dropped.
      if (!first_error) first_error = std::current_exception();
    }
  }
  main_form_ = nullptr;
  for (auto& form : forms) form.reset();
  if (first_error) std::rethrow_exception(first_error);
}

void Application::Run() {
  while (!terminated_) HandleOneEvent(true);
  // The loop ends the same way for Terminate and for a signal, so the signal is asked about again
  // here.
  if (StopRequested()) PublishEmergencySave(nullptr);
}

void Application::ProcessMessages() {
  while (!terminated_ && HandleOneEvent(false)) {
  }
}

bool Application::HandleOneEvent(bool wait) {
  // A termination signal ends every loop; nothing more is handled.
  if (StopRequested()) {
    terminated_ = true;
    return false;
  }
  const bool handled = HandleOneEventNow(wait);
  // A delivered paint and a finished piece of idle work count as handled too, so the observers
  // also run after those.
  if (handled) after_event.Notify();
  return handled;
}

bool Application::HandleOneEventNow(bool wait) {
  // A pending paint comes first: the innermost modal form, then the others in creation order.
  Form* to_paint = nullptr;
  Form* active = ActiveForm();
  if (active && IsLive(active) && active->PaintPending()) {
    to_paint = active;
  } else {
    for (Form* form : live_forms_) {
      if (form->PaintPending() && form->Visible()) {
        to_paint = form;
        break;
      }
    }
  }
  if (to_paint) {
    try {
      to_paint->DeliverPaint();
    } catch (const std::exception& error) {
      HandleException(error);
    }
    // A paint that failed still counts as handled. Input is read only in a turn that finds no
    // visible form waiting for a paint.
    return true;
  }

  Event event;
  // Idle work runs only in a waiting call; ProcessMessages never starts it.
  if (wait && idle_work.Get().run) {
    bool handled = false;
    if (!NextEventWithIdleWork(event, handled)) return handled;
  } else if (!backend_->NextEvent(event, wait)) {
    return false;
  }
  try {
    // Observers see the event before Dispatch decides on it, so they also get input that is then
    // dropped, such as a click on a form under a modal one.
    if (event.type != Event::Type::Expose) input_observer.Notify(event);
    Dispatch(event);
  } catch (const std::bad_alloc&) {
    // This catch must stand before the one for std::exception, the base class of bad_alloc, or the
    // replacement text would never be used.
    HandleException(EOutOfMemory());
  } catch (const std::exception& error) {
    HandleException(error);
  } catch (...) {
    HandleException(Error(kForeignErrorClass, "Unknown error"));
  }
  return true;
}

// Each turn polls for input, then runs the idle work, then waits. If the work sets due_ms to 250,
// the wait lasts at most 250 ms before input is polled again.
bool Application::NextEventWithIdleWork(Event& event, bool& handled) {
  for (;;) {
    if (backend_->NextEvent(event, false)) return true;
    if (StopRequested()) return false;  // the loop ends at its next turn
    // Reset every turn, so work that sets no time is waited for without a limit.
    int due_ms = -1;
    try {
      handled = idle_work.Get().run(due_ms);
    } catch (const std::exception& error) {
      HandleException(error);
      // An error counts as handled, so the wait ends and the loop can deliver the paints the error
      // box made necessary.
      handled = true;
    }
    if (handled) return false;
    // A backend with nothing more to come (a finished headless script) waits as without
    // idle work.
    if (!backend_->WaitIdle(idle_work.Get().descriptor, due_ms))
      return backend_->NextEvent(event, true);
  }
}

// The order of the tests matters: an expose and a lost window are dealt with before the modal
// test, so they also reach forms under a modal one. Ordinary input must pass the modal test, then
// the visibility test, then the key filter.
void Application::Dispatch(const Event& event) {
  if (event.type == Event::Type::Quit) {
    Terminate();
    return;
  }
  Form* target = event.target ? event.target : ActiveForm();
  if (!target || !IsLive(target)) return;
  if (event.type == Event::Type::Expose) {
    // The window system lost what the window showed: the form's own pixels go back. The
    // program painted what it paints when its own windows went away.
    if (target->Visible()) backend_->Present(*target);
    return;
  }
  if (event.type == Event::Type::CloseRequest && event.window_gone) {
    // As closed by the system, even under a modal form; the main form ends the program even
    // if its close handler would keep it.
    target->Close();
    // Still visible after Close means the handler refused to close.
    if (target == main_form_ && target->Visible()) Terminate();
    return;
  }
  // While a modal form is up, the other forms take no input (their windows are disabled).
  if (!modal_stack_.empty() && target != modal_stack_.back()) return;
  if (!target->Visible()) return;

  const KeyFilter& key_filter_now = key_filter.Get();
  // The filter may close or destroy the form, hence the fresh check before presenting. A press it
  // takes never reaches the form's handlers.
  if (key_filter_now &&
      (event.type == Event::Type::KeyDown || event.type == Event::Type::KeyPress ||
       event.type == Event::Type::PadPress) &&
      key_filter_now(*target, event)) {
    if (IsLive(target) && target->Visible()) backend_->Present(*target);
    return;
  }
  switch (event.type) {
    case Event::Type::MouseMove:
      BRINDOCK_TRACE(trace::kInput, "move " + std::to_string(event.x) + " " +
                                        std::to_string(event.y) + " on " + target->caption);
      // Stored before delivery, so the handler already finds the new position here.
      pointer_form = target;
      pointer_x = event.x;
      pointer_y = event.y;
      target->DeliverMouseMove(event.shift, event.x, event.y);
      break;
    case Event::Type::MouseDown:
      BRINDOCK_TRACE(trace::kInput,
                     std::string(event.button == MouseButton::Left ? "left" : "other") + " press " +
                         std::to_string(event.x) + " " + std::to_string(event.y) + " on " +
                         target->caption);
      target->DeliverMouseDown(event.button, event.shift, event.x, event.y);
      break;
    case Event::Type::MouseUp:
      BRINDOCK_TRACE(trace::kInput,
                     std::string(event.button == MouseButton::Left ? "left" : "other") +
                         " release " + std::to_string(event.x) + " " + std::to_string(event.y) +
                         " on " + target->caption);
      target->DeliverMouseUp(event.button, event.shift, event.x, event.y);
      break;
    case Event::Type::KeyPress:
      target->DeliverKeyPress(event.ch);
      break;
    case Event::Type::KeyDown:
      target->DeliverKeyDown(event.key, event.shift);
      break;
    case Event::Type::CloseRequest:
      target->Close();
      break;
    // A controller press the filter did not take ends here without a handler.
    default:
      break;
  }
  // What the handler drew is shown at once.
  if (IsLive(target) && target->Visible()) backend_->Present(*target);
}

Form* Application::ActiveForm() const {
  if (!modal_stack_.empty()) return modal_stack_.back();
  return main_form_;
}

void Application::PushModal(Form* form) {
  modal_stack_.push_back(form);
}

void Application::PopModal(Form* form) {
  // The search runs backwards to remove the innermost entry. With the stack A, B, A, popping A
  // finds index 2; next(it).base() turns that into a forward iterator to the same element, leaving
  // A, B.
  const auto it = std::find(modal_stack_.rbegin(), modal_stack_.rend(), form);
  if (it != modal_stack_.rend()) modal_stack_.erase(std::next(it).base());
}

void Application::FormBorn(Form* form) {
  // A second registration is ignored, which keeps each form in the list once and its index
  // unambiguous.
  if (!IsLive(form)) live_forms_.push_back(form);
}

// Every raw pointer to the form held here is cleared, since IsLive compares addresses and must not
// find a freed one.
void Application::FormGone(Form* form) {
  live_forms_.erase(std::remove(live_forms_.begin(), live_forms_.end(), form), live_forms_.end());
  if (pointer_form == form) pointer_form = nullptr;
  modal_stack_.erase(std::remove(modal_stack_.begin(), modal_stack_.end(), form),
                     modal_stack_.end());
  if (main_form_ == form) main_form_ = nullptr;
}

bool Application::IsLive(const Form* form) const {
  return std::find(live_forms_.begin(), live_forms_.end(), form) != live_forms_.end();
}

int Application::FormIndex(const Form* form) const {
  // An index holds only until an older form goes: of three forms the last has index 2, and 1 once
  // the first is gone.
  const auto it = std::find(live_forms_.begin(), live_forms_.end(), form);
  return it == live_forms_.end() ? -1 : static_cast<int>(it - live_forms_.begin());
}

Form* Application::FormAt(int index) const {
  if (index < 0 || index >= static_cast<int>(live_forms_.size())) return nullptr;
  return live_forms_[static_cast<size_t>(index)];
}

void Application::PresentVisibleForms() {
  for (Form* form : live_forms_) {
    if (form->Visible()) backend_->Present(*form);
  }
}

void Application::WindowWentAway(const Form* gone) {
  for (Form* form : live_forms_) {
    // With a null `gone` the first test matches no form, so every visible form is considered.
    if (form == gone || !form->Visible()) continue;
    if (!gone && form->PaintFailed()) continue;
    form->Invalidate();
  }
}

void Application::ShowBox(MessageKind kind, const std::string& caption, const std::string& text) {
  backend_->MessageBox(kind, caption, text);
  WindowWentAway(nullptr);
}

void Application::HandleException(const std::exception& error) {
  // Traced first, because the box holds up this call until it is closed.
  trace::Error(error.what());
  ShowBox(MessageKind::Error, title, WithFullStop(error.what()));
}

void Application::ShowStartupError(const std::exception& error) {
  std::string class_name = kForeignErrorClass;
  if (const auto* platform_error = dynamic_cast<const Error*>(&error)) {
    class_name = platform_error->ClassName();
  } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
    class_name = EOutOfMemory::kName;
  }
  std::string text = error.what();
  // The what() text of bad_alloc depends on the library, so a fixed text replaces it in both the
  // trace and the box.
  if (dynamic_cast<const std::bad_alloc*>(&error)) text = EOutOfMemory::kText;
  trace::Error("at start: " + class_name + ": " + text);
  ShowBox(MessageKind::Error, "Application Error",
          "Exception " + class_name + ": " + WithFullStop(text));
  exit_code = 1;
}

}  // namespace platform
