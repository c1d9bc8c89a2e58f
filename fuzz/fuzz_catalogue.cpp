// The catalogue index reader (base.dat of a catalogue folder).
#include "fuzz_common.h"
#include "platform/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzzing::Store& s = fuzzing::TheStore();
  fuzzing::Write("database/CAT/base.dat", data, size);
  s.screen->CarpetaCatalogo = "database\\CAT\\";
  try {
    s.screen->LeeBase();
  } catch (const platform::Error&) {
  }
  s.screen->Articulos.Clear();
  return 0;
}
