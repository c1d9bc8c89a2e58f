// brindock-shots [--image-extension EXT] STORE OUTDIR: renders every room, catalogue page,
// product page, picture, clip and dialog of a store on the headless backend as BMP files in
// OUTDIR, and writes OUTDIR/index.html, the store's contact sheet with its room map.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli.h"
#include "contact_sheet.h"

namespace {

constexpr const char* kHelp =
    "usage: brindock-shots [--image-extension EXT] STORE_FOLDER OUT\n"
    "Renders every room (unlit and with its first zone lit), catalogue page, product page,\n"
    "picture, clip and dialog of the store in STORE_FOLDER as BMP files in OUT, and writes\n"
    "OUT/index.html, the store's contact sheet with its room map. Prints each file written.\n"
    "\n"
    "  --image-extension EXT  name the pictures .EXT in the page (for a caller that\n"
    "                         converts the BMP files)\n"
    "  --help                 this text\n"
    "  --version              the version\n"
    "\n"
    "Exit status: 0 done, 1 the store could not be rendered, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
  if (cli::AnswersStandardOption(argc, argv, "brindock-shots", kHelp)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string extension = "bmp";
  // For a caller that converts the BMP files: the page then names them with this extension.
  if (args.size() == 4 && args[0] == "--image-extension" && !args[1].empty()) {
    extension = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: brindock-shots [--image-extension EXT] STORE OUTDIR\n");
    return 2;
  }
  try {
    const shots::ContactSheetRun run =
        shots::MakeContactSheet(args[0], args[1], extension,
                                [](const std::string& file) { std::printf("%s\n", file.c_str()); });
    std::printf("%s\n", run.page.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock-shots: %s\n", e.what());
    return 1;
  }
  return 0;
}
