// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "dialogs/web.h"

namespace brindock {
namespace {
// With [[noreturn]], the compiler knows that nothing after a call to this runs.
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

TWebForm::TWebForm() {}
TWebForm::~TWebForm() {}
void TWebForm::FormCreate() {
  NB();
}
void TWebForm::FormDestroy() {
  NB();
}
// The action is an unnamed reference, so the caller's value is unchanged when the exception
// leaves.
void TWebForm::FormClose(platform::CloseAction&) {
  NB();
}
void TWebForm::FormPaint() {
  NB();
}
void TWebForm::FormClick() {
  NB();
}
void TWebForm::FormMouseMove(platform::ShiftState, int, int) {
  NB();
}

}  // namespace brindock
