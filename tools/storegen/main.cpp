// brindock-storegen OUTDIR: writes the sample store into OUTDIR.
#include <cstdio>
#include <exception>

#include "storegen/storegen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brindock-storegen OUTDIR\n");
    return 2;
  }
  try {
    storegen::GenerateSampleStore(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock-storegen: %s\n", e.what());
    return 1;
  }
  return 0;
}
