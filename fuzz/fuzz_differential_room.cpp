// The program and the validator agree on any room file: the validator reports no fault exactly
// when the program's load reads the file through, the program's fault is among the validator's
// with the same line and text, and both read the same zones.
#include <cstdio>
#include <cstdlib>

#include "fuzz_common.h"
#include "support/acuerdo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("rooms/F.map", data, size);
  const std::string diferencia = acuerdo::Sala(path, "rooms\\F.map");
  if (!diferencia.empty()) {
    std::fprintf(stderr, "room file: %s\n", diferencia.c_str());
    std::abort();
  }
  return 0;
}
