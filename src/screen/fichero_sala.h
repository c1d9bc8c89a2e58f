#pragma once
// Reading a room file line by line: the title, the catalogue line, the panel buttons and the
// zone records. Reading is step by step so that a load that fails keeps what it has read.
#include <memory>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/text_file.h"
#include "screen/tipos.h"

namespace brindock {

// A room file that breaks the rules of the format in a way the integer conversion does not
// catch (an empty room name or zone command).
class ESalaError : public platform::Error {
 public:
  explicit ESalaError(const std::string& message) : Error("ESalaError", message) {}
};

class FicheroSala {
 public:
  // Opens the file; a missing file raises EInOutError "File not found". `nombre` is the
  // path as written in the store ("rooms\NAME.map"), used in error texts.
  FicheroSala(const std::string& ruta, std::string nombre);

  bool Fin() const { return fichero_.Eof(); }
  // Line 1 without its first and last characters (the quotes around the title).
  std::string LeeTitulo();
  std::string LeeLinea();
  // One zone record of four lines: the command (without "@") and the zone.
  std::pair<std::string, std::unique_ptr<TZona>> LeeZona();

  const std::string& Nombre() const { return nombre_; }

 private:
  platform::TextFile fichero_;
  std::string nombre_;
  int linea_ = 0;
};

// Converts one 3-column field of a zone record (columns `desde` to `desde` + 2, from 1).
std::int32_t CampoSala(const std::string& linea, size_t desde);

}  // namespace brindock
