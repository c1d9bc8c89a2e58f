#pragma once
// Zone commands: a letter, one separator character (skipped whatever it is), then arguments
// ended by ":" (a ":" is added at the end, so the last one needs none). The table below is the
// one list of the letters, their arguments and what each argument names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// What an argument names.
enum class Argumento : std::uint8_t {
  Sala,       // a room: rooms\<name>.map, or "NULL" for none
  Clip,       // a clip: rooms\<name>.anm, or "NULL" for none
  Imagen,     // a full-screen picture: misc\<name>.grf
  Zonas,      // zone letters of the room ("A" is the first zone)
  Seleccion,  // a choice code: "M" and a boat digit, "K" and a wakeboard digit
};

// What a command does besides its arguments.
enum class Accion : std::uint8_t {
  Nada,       // N: only lights up and shows its hint
  Imagen,     // E: shows a picture until the next click
  Viaje,      // O, T: clip, then room
  Clip,       // V: clip, then the room again
  PaginaWeb,  // P: asks about the web page; yes hands the web page to the game
  Salir,      // Q: asks whether to leave the store
  Marcas,     // S: marks and unmarks zones, may record a selection
  MenuJuego,  // W: the game menu
  Juego,      // X: back to the game
};

struct DefinicionOrden {
  char letra;
  Accion accion;
  std::uint8_t argumentos;           // how many the command reads; fewer is an error when it runs
  std::array<Argumento, 3> nombran;  // the first `argumentos` are meaningful
};

inline constexpr std::array<DefinicionOrden, 10> kOrdenes{{
    {'E', Accion::Imagen, 1, {Argumento::Imagen}},
    {'N', Accion::Nada, 0, {}},
    {'O', Accion::Viaje, 2, {Argumento::Clip, Argumento::Sala}},
    {'P', Accion::PaginaWeb, 0, {}},
    {'Q', Accion::Salir, 0, {}},
    {'S', Accion::Marcas, 3, {Argumento::Zonas, Argumento::Zonas, Argumento::Seleccion}},
    {'T', Accion::Viaje, 2, {Argumento::Clip, Argumento::Sala}},
    {'V', Accion::Clip, 1, {Argumento::Clip}},
    {'W', Accion::MenuJuego, 0, {}},
    {'X', Accion::Juego, 0, {}},
}};

// The definition of a letter; none for a letter outside the table (upper case only).
constexpr const DefinicionOrden* BuscaOrden(char letra) {
  for (const DefinicionOrden& d : kOrdenes)
    if (d.letra == letra) return &d;
  return nullptr;
}

// The word for none: no clip and no room in a command's arguments, no hint in a zone record.
inline constexpr char kNulo[] = "NULL";

struct OrdenPartida {
  char letra = 0;
  std::vector<std::string> argumentos;
};

// "O:c:r" gives O with c and r; "X" gives X and nothing; "S::AB:M1" gives "", "AB" and "M1";
// an empty command gives the letter ":".
OrdenPartida ParteOrden(const std::string& orden);

// The zone a zone letter names ("A" is 0); may be outside the room's zones.
constexpr int ZonaDeLetra(char letra) {
  return static_cast<unsigned char>(letra) - 65;
}

// What a selection code records: the boat (M) or the wakeboard (K) and the value (the code of
// its second character minus 48). Nothing for an empty code or another first character.
struct CodigoSeleccion {
  bool barco = false;  // false: wakeboard
  std::int32_t valor = 0;
};
// An "M" or "K" alone reads its missing second character as a 0 byte (value -48).
std::optional<CodigoSeleccion> LeeCodigo(const std::string& codigo);

}  // namespace formats
