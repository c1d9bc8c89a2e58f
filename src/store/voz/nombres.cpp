// Spoken hints: the names of the buttons, said when they light.
#include <string>

#include "formats/orden.h"
#include "formats/sala.h"
#include "screen/pantalla.h"

namespace brindock {

std::string TPantalla::NombreBoton(formats::BotonPanel boton) {
  switch (boton) {
    case formats::BotonPanel::Volver:
      return "Back";
    case formats::BotonPanel::Salir:
      return "Exit Zorbalin";
    case formats::BotonPanel::Web:
      return "Go to web pages";
    default:
      break;
  }
  // A room button runs the command of the zone it names: it is called by that zone's hint.
  const size_t k = static_cast<size_t>(boton) - static_cast<size_t>(formats::BotonPanel::Sala1);
  const std::string numero = "Room button " + std::to_string(k + 1);
  if (k >= BotonesPanel.size()) return numero;
  const int zona = formats::ZonaDeBoton(BotonesPanel[k]);
  if (zona < 0 || zona >= Zonas.Count()) return numero;
  const std::string& ayuda = Zonas.Objects(zona)->Ayuda;
  return ayuda.empty() || ayuda == formats::kNulo ? numero : ayuda;
}

}  // namespace brindock
