#pragma once
// The bytes of the two selection files the store hands back to the game:
// GAME\SELECT.DAT holds five 32-bit little-endian integers (boat + 1, wakeboard + 1, the
// two-way setting, the three-way setting, the game choice); GAME\NAME.DAT holds the player's
// name, one Windows-1252 byte a character, and a 0 byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

// The two files handed back to the game, beside the program.
inline constexpr const char* kCarpetaJuego = "GAME";
inline constexpr const char* kFicheroSeleccion = "GAME\\SELECT.DAT";
inline constexpr const char* kFicheroNombre = "GAME\\NAME.DAT";

// The values as the store keeps them (boat and wakeboard as indexes, -1 for none).
struct Selecciones {
  std::int32_t Barco = -1;
  std::int32_t Tabla = -1;
  std::int32_t OpcionDoble = 0;
  std::int32_t OpcionTriple = 0;
  std::int32_t Juego = 10;
};

inline constexpr int kEnterosSeleccion = 5;

// The integers of SELECT.DAT in file order, as stored (boat and wakeboard still + 1). Only the
// whole integers present are returned in `leidos`: a short file gives fewer.
struct EnterosLeidos {
  std::array<std::int32_t, kEnterosSeleccion> valores{};
  int leidos = 0;
};
EnterosLeidos LeeEnteros(std::string_view bytes);

// Applies the integers read to `s` in file order; the ones not read keep their value.
void AplicaEnteros(const EnterosLeidos& e, Selecciones& s);

std::string EscribeSeleccion(const Selecciones& s);

// The bytes of SELECT.DAT worth reading: the five integers.
inline constexpr size_t kBytesSeleccion = 4 * kEnterosSeleccion;

// The name ends at the first 0 byte, or at the end of the bytes.
std::string LeeNombre(std::string_view bytes);

// NAME.DAT read piece by piece, so only the name is read from a long file: Anade takes the
// next bytes and returns false once the name is complete (its 0 byte was seen). At the end of
// the file, the bytes given so far are the name.
class LectorNombre {
 public:
  bool Anade(std::string_view trozo);
  const std::string& Nombre() const { return nombre_; }

 private:
  std::string nombre_;
  bool completo_ = false;
};
std::string EscribeNombre(const std::string& nombre);

}  // namespace formats
