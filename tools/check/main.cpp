// brindock-check STORE_FOLDER [--json] [--strict]: lists the problems of a store's data. Exit
// status 0 when there are none (warnings aside, unless --strict), 1 when there are, 2 for bad
// usage or a missing folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "check.h"
#include "cli.h"

namespace {

constexpr const char* kHelp =
    "usage: brindock-check STORE_FOLDER [--json] [--strict]\n"
    "Reads every room reachable from the entry rooms of the store in STORE_FOLDER and every\n"
    "file they name, and lists each problem as FILE:LINE: PROBLEM, then a summary.\n"
    "\n"
    "  --json     the report as JSON\n"
    "  --strict   warnings count as problems\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found, 2 bad usage or no such folder.\n";

int Usage() {
  std::fprintf(stderr, "usage: brindock-check STORE_FOLDER [--json] [--strict]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (cli::AnswersStandardOption(argc, argv, "brindock-check", kHelp)) return 0;
  std::string folder;
  bool json = false;
  bool strict = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json")
      json = true;
    else if (arg == "--strict")
      strict = true;
    else if (arg.empty() || arg[0] == '-' || !folder.empty())
      return Usage();
    else
      folder = arg;
  }
  if (folder.empty()) return Usage();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "brindock-check: %s is not a folder\n", folder.c_str());
    return 2;
  }
  try {
    const check::Report report = check::CheckStore(folder);
    const std::string out = json ? check::FormatJson(report) : check::FormatText(report);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return report.Clean(strict) ? 0 : 1;
  } catch (const std::exception& e) {
    // The text may quote store data: no control character reaches the terminal.
    std::fprintf(stderr, "brindock-check: %s\n", check::Printable(e.what()).c_str());
    return 2;
  }
}
