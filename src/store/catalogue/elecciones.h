#pragma once
// The two catalogues whose items are the player's choices, told apart by their exact title:
// which choice an item sets, which items can be chosen, and which carry a choice mark on the
// catalogue page.
#include <array>
#include <cstdint>
#include <string>

#include "screen/pantalla.h"

namespace brindock {

struct CatalogoConEleccion {
  const char* Titulo;
  std::int32_t TPantalla::*Elegido;  // the choice an item sets
  int Elegibles;                     // items 0 to Elegibles - 1 can be chosen
  int ConMarca;                      // items 0 to ConMarca - 1 carry a mark
};

inline constexpr std::array<CatalogoConEleccion, 2> kCatalogosConEleccion{{
    {"Boats", &TPantalla::BarcoElegido, 3, 3},
    {"Wakeboard", &TPantalla::TablaElegida, 10, 5},
}};

// The catalogue of that title, or null for every other catalogue.
inline const CatalogoConEleccion* EleccionDe(const std::string& titulo) {
  for (const CatalogoConEleccion& c : kCatalogosConEleccion)
    if (titulo == c.Titulo) return &c;
  return nullptr;
}

}  // namespace brindock
