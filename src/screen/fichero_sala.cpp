#include "screen/fichero_sala.h"

#include "platform/convert.h"
#include "platform/trace.h"

namespace brindock {

FicheroSala::FicheroSala(const std::string& ruta, std::string nombre)
    : fichero_(ruta), nombre_(std::move(nombre)) {}

std::string FicheroSala::LeeLinea() {
  ++linea_;
  platform::trace::Where(nombre_, linea_);
  return fichero_.ReadLine();
}

std::string FicheroSala::LeeTitulo() {
  const std::string linea = LeeLinea();
  if (linea.size() <= 2) return "";
  return linea.substr(1, linea.size() - 2);
}

std::int32_t CampoSala(const std::string& linea, size_t desde) {
  const std::string campo = desde - 1 < linea.size() ? linea.substr(desde - 1, 3) : "";
  // A line that ends inside the field leaves it short: not a valid field.
  if (campo.size() < 3)
    throw platform::EConvertError("'" + campo + "' is not a valid integer value");
  return platform::StrToInt(campo);
}

std::pair<std::string, std::unique_ptr<TZona>> FicheroSala::LeeZona() {
  auto zona = std::make_unique<TZona>();
  std::string orden = LeeLinea();
  const int linea_orden = linea_;
  if (!orden.empty() && orden[0] == '@') {
    orden.erase(0, 1);
    zona->Marcada = true;
  }
  const std::string posicion = LeeLinea();
  zona->X1 = CampoSala(posicion, 1);
  zona->Y1 = CampoSala(posicion, 5);
  const std::string medida = LeeLinea();
  const std::int32_t ancho = CampoSala(medida, 1);
  const std::int32_t alto = CampoSala(medida, 5);
  zona->X2 = ancho + zona->X1 - 1;
  zona->Y2 = alto + zona->Y1 - 1;
  zona->Ayuda = LeeLinea();
  zona->Encendida = false;
  // Checked after the whole record, so that a blank line after the last record fails on
  // its missing position like any short record.
  if (orden.empty())
    throw ESalaError("Empty zone command in line " + std::to_string(linea_orden) + " of " +
                     nombre_);
  return {std::move(orden), std::move(zona)};
}

}  // namespace brindock
