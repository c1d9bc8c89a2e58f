// The room file reader: title, catalogue line, panel buttons and zone records.
#include "fuzz_common.h"
#include "platform/errors.h"
#include "screen/fichero_sala.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("rooms/F.map", data, size);
  try {
    brindock::FicheroSala f(path, "rooms\\F.map");
    f.LeeTitulo();
    f.LeeLinea();
    f.LeeLinea();
    while (!f.Fin()) {
      auto zona = f.LeeZona();
      if (zona.second->X2 < zona.second->X1 - 1000) std::abort();  // widths are 3 columns
    }
  } catch (const platform::Error&) {
  }
  return 0;
}
