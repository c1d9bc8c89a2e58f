// The program and the validator agree on any catalogue index: the validator reports no fault
// exactly when the program's catalogue load reads the file through, and the program's fault is
// among the validator's with the same line and text.
#include <cstdio>
#include <cstdlib>

#include "fuzz_common.h"
#include "support/acuerdo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("database/CAT/base.dat", data, size);
  const std::string diferencia = acuerdo::Base(path);
  if (!diferencia.empty()) {
    std::fprintf(stderr, "catalogue index: %s\n", diferencia.c_str());
    std::abort();
  }
  return 0;
}
