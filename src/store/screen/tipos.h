#pragma once
// Plain records of the screen: a hot zone of a room and a catalogue entry.
#include <cstdint>
#include <string>

namespace brindock {

// One hot zone: inclusive edges, hint ("NULL": none), lit under the pointer, lit permanently.
struct TZona {
  std::int32_t X1 = 0;
  std::int32_t Y1 = 0;
  std::int32_t X2 = 0;
  std::int32_t Y2 = 0;
  std::string Ayuda;
  bool Encendida = false;
  bool Marcada = false;
};

// A zone is shown lit while it is lit under the pointer or marked.
inline bool MostradaEncendida(const TZona& z) {
  return z.Encendida || z.Marcada;
}

// One catalogue entry; the item key is the string of its entry in Articulos.
struct TRegistro {
  std::string Nombre;
  std::string Descripcion;
  std::int32_t Numero = 0;
  std::string Resto;
};

// Screen modes.
enum TModo : std::uint8_t {
  mdImagen = 0,    // a full-screen picture of command E
  mdSala = 1,      // an ordinary room with the name panel
  mdCatalogo = 2,  // a catalogue page
  mdProducto = 3,  // a product page
  mdVentana = 4,   // a pop-up room: no panel, no history
};

}  // namespace brindock
