// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "screen/pantalla.h"

namespace brindock {
namespace {
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

void TPantalla::FormPaint() {
  NB();
}
void TPantalla::MuestraPanel() {
  NB();
}
void TPantalla::EscondePanel() {
  NB();
}
void TPantalla::DibujaZona(const TZona&, bool) {
  NB();
}

}  // namespace brindock
