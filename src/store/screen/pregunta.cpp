// Questions: the screen asks through a question dialog made for one answer.
#include <string>

#include "dialogs/question.h"
#include "platform/window/forms.h"
#include "screen/pantalla.h"

namespace brindock {

int TPantalla::Pregunta(const std::string& Linea1, const std::string& Linea2,
                        const std::string& Linea3, bool EstiloB) {
  int resultado;
  {
    // The dialog is destroyed when this block ends, also when the modal loop fails.
    auto dialogo = platform::MakeForm<TDialogo>();
    dialogo->Linea1 = Linea1;
    dialogo->Linea2 = Linea2;
    dialogo->Linea3 = Linea3;
    dialogo->EstiloB = EstiloB;
    dialogo->Ruta = Ruta;
    resultado = dialogo->ShowModal();
  }
  // The dialog may have covered part of the room: a pop-up room is loaded again, and the lit
  // and marked zones are drawn again.
  if (Modo == mdVentana) CargaSala(SalaActual);
  DibujaZonas(true, MostradaEncendida);
  return resultado;
}

}  // namespace brindock
