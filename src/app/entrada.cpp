// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "app/entrada.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

const char* PalabraClave() {
  return BRINDOCK_LAUNCH_KEYWORD;
}
int EjecutaTienda(const std::vector<std::string>&, std::unique_ptr<platform::Backend>,
                  const std::string&) {
  NB();
}

}  // namespace brindock
