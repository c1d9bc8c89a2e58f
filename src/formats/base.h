#pragma once
// Catalogue indexes (database\<catalogue>\base.dat): one product a line, in display order,
// "key;name;description;number;rest", read with the room files' line rules.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/sala.h"
#include "platform/files/text_file.h"

namespace formats {

struct LineaBase {
  std::string clave;
  std::string nombre;
  std::string descripcion;
  std::int32_t numero = 0;
  std::string resto;  // after the fourth ";", may hold ";" itself
};

// One line. Blank lines are skipped (false). A leading double quote takes the first and the
// last characters away; then the key, name and description end at ";", the number is the next
// field up to ";" (read like any integer of the original: decimal or "$" hexadecimal) and the
// rest is kept. A number that is not an integer raises EConvertError.
bool LeeLineaBase(std::string linea, LineaBase& leida);

// The program's reading: line by line, stopping at the first bad line.
class LectorBase {
 public:
  // Opens the file through the platform's text reader (its errors as they are).
  explicit LectorBase(const std::string& ruta) : fichero_(ruta) {}
  bool Fin() const { return fichero_.Eof(); }
  // The next line into `leida`; false for a blank line (nothing to add).
  bool Lee(LineaBase& leida) {
    ++linea_;
    return LeeLineaBase(fichero_.ReadLine(), leida);
  }
  int Linea() const { return linea_; }

 private:
  platform::TextFile fichero_;
  int linea_ = 0;
};

// One line as the sample and test stores write it: the five fields joined by ";".
std::string EscribeLineaBase(const LineaBase& linea);

struct EntradaBase {
  std::string clave;
  int linea = 0;
};

struct RevisionBase {
  std::vector<EntradaBase> entradas;  // every line that reads, in order
  std::vector<Fallo> fallos;          // every line the program would stop at
};

// The whole index at `ruta`, going on after a bad line. Opening errors are the platform's,
// raised as they are.
RevisionBase RevisaBase(const std::string& ruta);

}  // namespace formats
