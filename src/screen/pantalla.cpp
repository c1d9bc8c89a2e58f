// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
// Throws instead of returning, so a caller cannot take the call for work done.
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

TPantalla::TPantalla() {}
// Does not call NB: a throw leaving a destructor would end the program.
TPantalla::~TPantalla() {}
void TPantalla::FormCreate() {
  NB();
}
void TPantalla::FormClose(platform::CloseAction&) {
  NB();
}
void TPantalla::FormDestroy() {
  NB();
}
void TPantalla::FormKeyPress(char&) {}
void TPantalla::MediaPlayerNotify() {
  NB();
}
void TPantalla::EjecutaJuego() {
  NB();
}

}  // namespace brindock
