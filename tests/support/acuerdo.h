#pragma once
// Whether the program and the validator agree on a file: the program's reading (step by step,
// stopping at its first fault, as the room load and the catalogue load do) against the
// validator's (the whole file, every fault with its line). They agree when
// - the validator reports no fault exactly when the program reads the file through;
// - the program's fault is among the validator's, with the same line and text;
// - for a room file the program reads through, both read the same zones.
// Used by the store tests and by the differential fuzz target.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/base.h"
#include "formats/sala.h"
#include "platform/base/errors.h"

namespace acuerdo {

inline std::string Fallo(int linea, const std::string& texto) {
  return "line " + std::to_string(linea) + ": " + texto;
}

inline bool Iguales(const formats::ZonaLeida& a, const formats::ZonaLeida& b) {
  return a.orden == b.orden && a.marcada == b.marcada && a.x1 == b.x1 && a.y1 == b.y1 &&
         a.x2 == b.x2 && a.y2 == b.y2 && a.ayuda == b.ayuda && a.linea == b.linea;
}

template <typename Revision>
std::string Compara(const std::optional<formats::Fallo>& programa, const Revision& revision) {
  if (!programa) {
    if (revision.fallos.empty()) return "";
    return "the program reads the file, the validator reports " +
           Fallo(revision.fallos[0].linea, revision.fallos[0].texto);
  }
  if (revision.fallos.empty())
    return "the program stops at " + Fallo(programa->linea, programa->texto) +
           ", the validator reports nothing";
  const bool esta =
      std::any_of(revision.fallos.begin(), revision.fallos.end(), [&](const formats::Fallo& f) {
        return f.linea == programa->linea && f.texto == programa->texto;
      });
  if (!esta)
    return "the program stops at " + Fallo(programa->linea, programa->texto) +
           ", which the validator does not report";
  return "";
}

// An empty string when they agree on the room file at `ruta`, else what differs.
inline std::string Sala(const std::string& ruta, const std::string& nombre) {
  std::optional<formats::Fallo> programa;
  std::vector<formats::ZonaLeida> zonas;
  formats::LectorSala sala(ruta, nombre);
  try {
    std::string titulo, catalogo, botones;
    formats::LeeSala(sala, titulo, catalogo, botones,
                     [&](formats::ZonaLeida z) { zonas.push_back(std::move(z)); });
  } catch (const platform::Error& e) {
    programa = formats::Fallo{sala.LineaFallo(), e.what(), ""};
  }
  const formats::RevisionSala revision = formats::RevisaSala(ruta, nombre);
  std::string diferencia = Compara(programa, revision);
  if (diferencia.empty() && !programa &&
      !std::equal(zonas.begin(), zonas.end(), revision.zonas.begin(), revision.zonas.end(),
                  Iguales))
    diferencia = "the program and the validator read different zones";
  return diferencia;
}

// An empty string when they agree on the catalogue index at `ruta`, else what differs.
inline std::string Base(const std::string& ruta) {
  std::optional<formats::Fallo> programa;
  formats::LectorBase base(ruta);
  try {
    while (!base.Fin()) {
      formats::LineaBase linea;
      base.Lee(linea);
    }
  } catch (const platform::Error& e) {
    programa = formats::Fallo{base.Linea(), e.what(), ""};
  }
  return Compara(programa, formats::RevisaBase(ruta));
}

}  // namespace acuerdo
