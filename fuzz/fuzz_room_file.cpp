// The room file reader: title, catalogue line, panel buttons and zone records.
#include "formats/sala.h"
#include "fuzz_common.h"
#include "platform/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("rooms/F.map", data, size);
  try {
    formats::LectorSala f(path, "rooms\\F.map");
    f.LeeTitulo();
    f.LeeLinea();
    f.LeeLinea();
    while (!f.Fin()) {
      const formats::ZonaLeida zona = f.LeeZona();
      if (zona.x2 < zona.x1 - 1000) std::abort();  // widths are 3 columns
    }
  } catch (const platform::Error&) {
  }
  return 0;
}
