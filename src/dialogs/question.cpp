// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "dialogs/question.h"

namespace brindock {
namespace {
// The unnamed namespace gives this file its own NB, so the same name elsewhere does not clash at
// link time.
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

TDialogo::TDialogo() {}
TDialogo::~TDialogo() {}
void TDialogo::FormCreate() {
  NB();
}
void TDialogo::FormDestroy() {
  NB();
}
// The exception leaves the caller's CloseAction as it was passed in.
void TDialogo::FormClose(platform::CloseAction&) {
  NB();
}
void TDialogo::FormPaint() {
  NB();
}
void TDialogo::FormClick() {
  NB();
}
void TDialogo::FormMouseMove(platform::ShiftState, int, int) {
  NB();
}
void TDialogo::TocaSonido(const std::string&) {
  NB();
}

}  // namespace brindock
