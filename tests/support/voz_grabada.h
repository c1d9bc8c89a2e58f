#pragma once
// A speech service for tests: it records what the store asks it to say, and can refuse to
// answer as a machine without speech-dispatcher does.
#include <memory>
#include <string>
#include <vector>

#include "voz/voz.h"

namespace fixture {

struct Habla {
  std::vector<std::string> dicho;  // each text said, in UTF-8; "(cancel)" for a cancel
  int conexiones = 0;              // connections made
  bool responde = true;            // false: each connection fails at once, with `motivo`
  std::string motivo = "no service at the test's address";
  bool sin_hilo = false;  // true: making the connection throws, as a thread that cannot start
};

// The connection to give the store (OpcionesSesion::voz, or a Voz of a test's own).
brindock::Voz::Conexion VozGrabada(std::shared_ptr<Habla> habla);

}  // namespace fixture
