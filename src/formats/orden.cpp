/*
 * Splits zone commands into a letter and arguments, and decodes selection codes by character
 * arithmetic that accepts any second character.
 */
#include "formats/orden.h"

namespace formats {

OrdenPartida ParteOrden(const std::string& orden) {
  OrdenPartida o;
  std::string texto = orden + ":";
  o.letra = texto[0];
  // "X:" becomes "X::" and yields one empty argument, while "X" yields none.
  texto.erase(0, texto.size() > 2 ? 2 : texto.size());
  for (size_t p; (p = texto.find(':')) != std::string::npos; texto.erase(0, p + 1))
    o.argumentos.push_back(texto.substr(0, p));
  return o;
}

std::optional<CodigoSeleccion> LeeCodigo(const std::string& codigo) {
  if (codigo.empty() || (codigo[0] != 'M' && codigo[0] != 'K')) return std::nullopt;
  // codigo[1] of a one-character code is the string's terminating 0 byte.
  return CodigoSeleccion{codigo[0] == 'M', static_cast<unsigned char>(codigo[1]) - 48};
}

}  // namespace formats
