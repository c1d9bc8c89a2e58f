// Zone commands run on the sample store's entrance: the input is one command line as a zone
// record holds it. Dialogs it opens are closed by the headless backend.
// BRINDOCK_FUZZ_STORE names a generated sample store to copy instead of generating one.

#include <cstdlib>
#include <filesystem>

#include "fuzz_common.h"
#include "platform/base/errors.h"
#include "storegen/storegen.h"

namespace {

fuzzing::Store& Entrance() {
  static fuzzing::Store* store = [] {
    if (const char* from = std::getenv("BRINDOCK_FUZZ_STORE"); from && *from)
      std::filesystem::copy(from, fuzzing::Folder(),
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    else
      storegen::GenerateSampleStore(fuzzing::Folder());
    auto* s = &fuzzing::TheStore();
    s->app->SetCurrentFolder(fuzzing::Folder());  // fonts are opened from here
    s->screen->Entrada = "OUTSIDE";
    s->screen->PreparaEntrada();
    s->screen->Show();
    s->screen->RatonActivo = true;
    s->app->ProcessMessages();
    return s;
  }();
  return *store;
}

// The entrance as it stands after loading: loading it again costs most of a run, so it is done
// only when a command changed something.
bool AtTheEntrance(const brindock::TPantalla& p) {
  if (p.SalaActual != "OUTSIDE" || p.Modo != brindock::mdSala || !p.PanelVisible) return false;
  for (int i = 0; i < p.Zonas.Count(); ++i)
    if (p.Zonas.Objects(i)->Marcada || p.Zonas.Objects(i)->Encendida) return false;
  return true;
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
  if (!AtTheEntrance(*s.screen)) {
    try {
      s.screen->CargaSala("OUTSIDE");
      s.screen->MuestraPanel();
    } catch (const platform::Error&) {
      std::abort();  // the entrance itself always loads
    }
    if (!AtTheEntrance(*s.screen)) std::abort();
  }
  if (s.screen->Historial.Count() > 100) std::abort();
  s.Forget();
  return 0;
}
