#pragma once
// One line of a catalogue index (base.dat), read as the catalogue reads it.
#include <string>

#include "screen/tipos.h"

namespace brindock {

// Blank lines are skipped (false). A leading double quote takes the first and the last
// characters away; then the key, name and description end at ";", the number is the next
// field up to ";" and the rest is kept. A number that is not an integer raises EConvertError.
bool LeeLineaBase(std::string linea, std::string& clave, TRegistro& registro);

}  // namespace brindock
