// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

// Like the other TPantalla methods here, it throws before touching a field or the canvas, so a
// caller that catches std::logic_error finds the screen as it was.
void TPantalla::Escribe(platform::Canvas&, const std::string&, int, int, bool) {
  NB();
}
void TPantalla::BorraAyuda() {
  NB();
}
void TPantalla::MuestraAyuda(const std::string&) {
  NB();
}
void TPantalla::BorraRotulo() {
  NB();
}
void TPantalla::MuestraRotulo(const std::string&) {
  NB();
}
void TPantalla::MuestraNombre(const std::string&) {
  NB();
}

}  // namespace brindock
