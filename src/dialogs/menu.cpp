// Scaffolding: replaced by the real code.
#include <stdexcept>

#include "dialogs/menu.h"

namespace brindock {
namespace {
// Throws std::logic_error, so a method that calls this ends by exception and its caller must be
// ready for that.
[[noreturn]] void NB() {
  throw std::logic_error("not built yet");
}
}  // namespace

TMenuJuego::TMenuJuego() {}
// Keep NB out of here: destructors are noexcept by default, so its exception would end in
// std::terminate.
TMenuJuego::~TMenuJuego() {}
void TMenuJuego::FormCreate() {
  NB();
}
void TMenuJuego::FormDestroy() {
  NB();
}
void TMenuJuego::FormPaint() {
  NB();
}
// TPantalla::Recupera calls this last, after filling the menu's fields and Edit1.
void TMenuJuego::Actualiza() {
  NB();
}
void TMenuJuego::Image2Click() {
  NB();
}
void TMenuJuego::Image3Click() {
  NB();
}
void TMenuJuego::Image4Click() {
  NB();
}
void TMenuJuego::Image5Click() {
  NB();
}
void TMenuJuego::Image6Click() {
  NB();
}
void TMenuJuego::Image7Click() {
  NB();
}
void TMenuJuego::Image8Click() {
  NB();
}
void TMenuJuego::Image9Click() {
  NB();
}
void TMenuJuego::Image10Click() {
  NB();
}
void TMenuJuego::Image11Click() {
  NB();
}
void TMenuJuego::Image12Click() {
  NB();
}

}  // namespace brindock
