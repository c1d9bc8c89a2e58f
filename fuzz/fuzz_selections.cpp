// The saved selections: GAME\SELECT.DAT and GAME\NAME.DAT as the game left them (the input is
// split between the two at its first byte), read back, saved and read again unchanged.
#include "formats/seleccion.h"
#include "fuzz_common.h"
#include "platform/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzzing::Store& s = fuzzing::TheStore();
  const size_t cut = size ? std::min<size_t>(data[0], size - 1) : 0;
  const std::uint8_t* rest = size ? data + 1 : data;
  const size_t rest_size = size ? size - 1 : 0;
  fuzzing::Write("GAME/SELECT.DAT", rest, std::min(cut, rest_size));
  fuzzing::Write("GAME/NAME.DAT", rest + std::min(cut, rest_size),
                 rest_size - std::min(cut, rest_size));
  // The name read piece by piece (as from a long file) is the name read whole.
  const std::string_view name(reinterpret_cast<const char*>(rest) + std::min(cut, rest_size),
                              rest_size - std::min(cut, rest_size));
  formats::LectorNombre lector;
  for (size_t at = 0, step = 1; at < name.size() && lector.Anade(name.substr(at, step));
       at += step, step = step * 2 + 1) {
  }
  if (lector.Nombre() != formats::LeeNombre(name)) std::abort();
  try {
    s.screen->Recupera();
    s.screen->Guarda();  // an empty name is saved as the default name
    const auto barco = s.screen->BarcoElegido, tabla = s.screen->TablaElegida;
    const auto juego = s.menu->JuegoElegido;
    const std::string nombre = s.menu->NombreJugador;
    s.screen->Recupera();
    // A saved selection must come back as it was.
    if (s.screen->BarcoElegido != barco || s.screen->TablaElegida != tabla ||
        s.menu->JuegoElegido != juego || s.menu->NombreJugador != nombre)
      std::abort();
  } catch (const platform::Error&) {
  }
  return 0;
}
