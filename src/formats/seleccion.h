#pragma once
// The bytes of the two selection files the store hands back to the game:
// GAME\SELECT.DAT holds five 32-bit little-endian integers (boat + 1, wakeboard + 1, the
// two-way setting, the three-way setting, the game choice); GAME\NAME.DAT holds the player's
// name, one Windows-1252 byte a character, and a 0 byte.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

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

// The name ends at the first 0 byte, or at the end of the bytes.
std::string LeeNombre(std::string_view bytes);
std::string EscribeNombre(const std::string& nombre);

}  // namespace formats
