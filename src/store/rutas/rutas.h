#pragma once
// Files that the store opens by a path relative to the current folder (font files, strip
// fonts, the question dialog's pictures).
#include <string>

namespace brindock {

// The relative path itself when the file is there from the current folder; otherwise the
// same path under the program's folder Ruta when it is there, so the store also works when
// started from another folder; otherwise the relative path unchanged (errors then name it).
std::string RutaRelativa(const std::string& ruta_relativa, const std::string& Ruta);

}  // namespace brindock
