/*
 * Chooses a path by checking the disk on every call, opening nothing.
 */
#include "rutas/rutas.h"

#include "platform/files/paths.h"

namespace brindock {

std::string RutaRelativa(const std::string& ruta_relativa, const std::string& Ruta) {
  if (platform::FileExists(ruta_relativa) || Ruta.empty()) return ruta_relativa;
  // Joined with no separator added, so Ruta must already end in one.
  const std::string junto_al_programa = Ruta + ruta_relativa;
  if (platform::FileExists(junto_al_programa)) return junto_al_programa;
  return ruta_relativa;
}

}  // namespace brindock
