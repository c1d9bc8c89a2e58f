/*
 * Converts the selections and the player's name to and from file bytes. Integers are read in two
 * steps, first extracted whole and then applied over existing values, so short data leaves the
 * remaining selections untouched. The writing order must match the destination table in
 * AplicaEnteros.
 */
#include "formats/seleccion.h"

#include "platform/base/little_endian.h"

namespace formats {
namespace {

void AnadeEntero(std::string& s, std::int32_t v) {
  platform::AppendLe32(s, static_cast<std::uint32_t>(v));
}

// Boat and wakeboard are stored one above their index (0: none chosen), with wrap-around as
// the 32-bit integers of the file have it.
std::int32_t MasUno(std::int32_t v) {
  // Unsigned arithmetic is used because signed overflow is undefined; -1 becomes 0.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u);
}
std::int32_t MenosUno(std::int32_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - 1u);
}

}  // namespace

EnterosLeidos LeeEnteros(std::string_view bytes) {
  EnterosLeidos e;
  // Ten bytes give two integers, and the last two bytes are ignored.
  while (e.leidos < kEnterosSeleccion && bytes.size() >= 4u * (e.leidos + 1)) {
    e.valores[e.leidos] =
        static_cast<std::int32_t>(platform::LoadLe32(bytes.data() + 4 * e.leidos));
    ++e.leidos;
  }
  return e;
}

void AplicaEnteros(const EnterosLeidos& e, Selecciones& s) {
  std::int32_t* destinos[] = {&s.Barco, &s.Tabla, &s.OpcionDoble, &s.OpcionTriple, &s.Juego};
  // Only the first two entries, boat and wakeboard, are shifted back, so a stored 0 becomes -1.
  for (int i = 0; i < e.leidos; ++i) *destinos[i] = i < 2 ? MenosUno(e.valores[i]) : e.valores[i];
}

std::string EscribeSeleccion(const Selecciones& s) {
  std::string datos;
  AnadeEntero(datos, MasUno(s.Barco));
  AnadeEntero(datos, MasUno(s.Tabla));
  AnadeEntero(datos, s.OpcionDoble);
  AnadeEntero(datos, s.OpcionTriple);
  AnadeEntero(datos, s.Juego);
  return datos;
}

std::string LeeNombre(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.find('\0')));
}

bool LectorNombre::Anade(std::string_view trozo) {
  if (completo_) return false;
  const size_t fin = trozo.find('\0');
  // Without a 0 byte fin is npos, and substr takes the whole piece.
  nombre_.append(trozo.substr(0, fin));
  completo_ = fin != std::string_view::npos;
  return !completo_;
}

std::string EscribeNombre(const std::string& nombre) {
  std::string datos = nombre;
  datos.push_back('\0');
  return datos;
}

}  // namespace formats
