// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "text/fonter.h"

namespace brindock {
namespace {
// Being [[noreturn]] lets DibujaLetra, AnchoLetra and AnchoTexto end without returning an int:
// control leaves them by the exception, which passes to their caller.
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

const char Alfabeto[98] = {};
void CargaFuente(TFuente&, const std::string&) {
  NB();
}
void LiberaFuente(TFuente&) {
  NB();
}
int DibujaLetra(TFuente&, platform::Canvas&, int, int, char) {
  NB();
}
int AnchoLetra(const TFuente&, char) {
  NB();
}
void DibujaTexto(TFuente&, platform::Canvas&, int, int, const std::string&) {
  NB();
}
int AnchoTexto(const TFuente&, const std::string&) {
  NB();
}

}  // namespace brindock
