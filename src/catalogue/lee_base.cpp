// The catalogue index: base.dat of the current catalogue, one product per line, read into
// Articulos in display order.
#include "catalogue/lee_base.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/convert.h"
#include "platform/text_file.h"
#include "screen/pantalla.h"

namespace brindock {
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

bool LeeLineaBase(std::string linea, std::string& clave, TRegistro& registro) {
  if (EnBlanco(linea)) return false;
  if (linea.front() == '"') {
    // The first and the last character go, whatever the last one is.
    linea.erase(0, 1);
    if (!linea.empty()) linea.pop_back();
  }
  clave = SeparaCampo(linea);
  registro.Nombre = SeparaCampo(linea);
  registro.Descripcion = SeparaCampo(linea);
  registro.Numero = platform::StrToInt(SeparaCampo(linea));
  registro.Resto = std::move(linea);
  return true;
}

void TPantalla::LeeBase() {
  // The file's contents are read whole when it is opened; nothing stays open after an error.
  platform::TextFile fichero(Ruta + CarpetaCatalogo + "base.dat");
  while (!fichero.Eof()) {
    std::string clave;
    auto registro = std::make_unique<TRegistro>();
    if (!LeeLineaBase(fichero.ReadLine(), clave, *registro)) continue;
    Articulos.Add(std::move(clave), std::move(registro));
  }
}

}  // namespace brindock
