// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

void TPantalla::FormClick() {
  NB();
}
void TPantalla::FormMouseUp(platform::MouseButton, platform::ShiftState, int, int) {
  NB();
}
void TPantalla::ParpadeaZonas() {
  NB();
}
void TPantalla::TocaSonido(const std::string&) {
  NB();
}

}  // namespace brindock
