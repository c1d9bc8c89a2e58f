// Zone commands run on the sample store's entrance: the input is one command line as a zone
// record holds it. Dialogs it opens are closed by the headless backend.
#include <unistd.h>

#include "fuzz_common.h"
#include "platform/errors.h"
#include "storegen/storegen.h"

namespace {

fuzzing::Store& Entrance() {
  static fuzzing::Store* store = [] {
    storegen::GenerateSampleStore(fuzzing::Folder());
    if (::chdir(fuzzing::Folder().c_str()) != 0) std::abort();  // fonts are opened from here
    auto* s = &fuzzing::TheStore();
    s->screen->Entrada = "OUTSIDE";
    s->screen->PreparaEntrada();
    s->screen->Show();
    s->screen->RatonActivo = true;
    s->app->ProcessMessages();
    return s;
  }();
  return *store;
}

}  // namespace

// The store is generated and opened before fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Entrance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzzing::Store& s = Entrance();
  std::string orden(reinterpret_cast<const char*>(data), size);
  if (orden.empty() || orden.find_first_of("\r\x1a") != std::string::npos)
    return 0;                     // not one line
  if (orden[0] == 'X') return 0;  // hands over to the game and ends the program
  try {
    s.screen->EjecutaOrden(orden);
    s.app->ProcessMessages();
  } catch (const platform::Error&) {
  }
  try {
    s.screen->CargaSala("OUTSIDE");
  } catch (const platform::Error&) {
    std::abort();  // the entrance itself always loads
  }
  if (s.screen->Historial.Count() > 100) std::abort();
  return 0;
}
