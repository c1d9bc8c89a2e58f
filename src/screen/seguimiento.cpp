// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

void TPantalla::FormMouseMove(platform::ShiftState, int, int) {
  NB();
}
void TPantalla::SigueRaton(int, int) {
  NB();
}
void TPantalla::ResaltaZonas(int, int) {
  NB();
}
void TPantalla::ResaltaPanel(int, int) {
  NB();
}

}  // namespace brindock
