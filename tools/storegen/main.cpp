// brindock-storegen OUTDIR: writes the sample store into OUTDIR.
#include <cstdio>
#include <exception>

#include "cli.h"
#include "storegen/storegen.h"

namespace {

constexpr const char* kHelp =
    "usage: brindock-storegen OUTDIR\n"
    "Writes the sample store (rooms, pictures, catalogues, clips, sounds and fonts drawn by the\n"
    "program itself) into OUTDIR, making the folder when it is missing.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 written, 1 the store could not be written, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
  // Runs before the argument count is checked, so a standard option ends the program with status 0
  // and never reaches the folder check.
  if (cli::AnswersStandardOption(argc, argv, "brindock-storegen", kHelp)) return 0;
  // The count is tested first, so argv[1] exists when its first character is read; a leading dash
  // is refused rather than taken as a folder name.
  if (argc != 2 || argv[1][0] == '-') {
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
