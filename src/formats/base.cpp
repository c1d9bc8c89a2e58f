#include "formats/base.h"

#include <utility>

#include "platform/base/convert.h"
#include "platform/files/text_file.h"

namespace formats {
namespace {

// The text before the first ";" of `resto`, which loses that text and the ";". With no ";"
// left the field is empty and `resto` stays as it is.
std::string SeparaCampo(std::string& resto) {
  const std::string::size_type p = resto.find(';');
  if (p == std::string::npos) return {};
  std::string campo = resto.substr(0, p);
  resto.erase(0, p + 1);
  return campo;
}

// Nothing but blanks: the empty line an editor leaves at the end, or an accidental gap.
bool EnBlanco(const std::string& linea) {
  return linea.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

bool LeeLineaBase(std::string linea, LineaBase& leida) {
  if (EnBlanco(linea)) return false;
  if (linea.front() == '"') {
    // The first and the last character go, whatever the last one is.
    linea.erase(0, 1);
    if (!linea.empty()) linea.pop_back();
  }
  leida.clave = SeparaCampo(linea);
  leida.nombre = SeparaCampo(linea);
  leida.descripcion = SeparaCampo(linea);
  leida.numero = platform::StrToInt(SeparaCampo(linea));
  leida.resto = std::move(linea);
  return true;
}

std::string EscribeLineaBase(const LineaBase& l) {
  return l.clave + ";" + l.nombre + ";" + l.descripcion + ";" + std::to_string(l.numero) + ";" +
         l.resto;
}

RevisionBase RevisaBase(const std::string& ruta) {
  RevisionBase r;
  platform::TextFile fichero(ruta);
  int numero = 0;
  while (!fichero.Eof()) {
    const std::string linea = fichero.ReadLine();
    ++numero;
    LineaBase leida;
    try {
      if (!LeeLineaBase(linea, leida)) continue;
    } catch (const platform::Error& e) {
      r.fallos.push_back({numero, e.what(), "number field"});
      continue;
    }
    r.entradas.push_back({std::move(leida.clave), numero});
  }
  return r;
}

}  // namespace formats
