// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

int TPantalla::Pregunta(const std::string&, const std::string&, const std::string&, bool) {
  NB();
  return 0;
}

}  // namespace brindock
