// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

void TPantalla::LeeBase() {
  NB();
}

}  // namespace brindock
