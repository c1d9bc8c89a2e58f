// brindock-check STORE_FOLDER [--json] [--strict]: lists the problems of a store's data. Exit
// status 0 when there are none (warnings aside, unless --strict), 1 when there are, 2 for bad
// usage or a missing folder. brindock-check --suggest-zones STORE_FOLDER ROOM: zone records
// for the room's lit regions that no zone reaches.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "check.h"
#include "cli.h"

namespace {

constexpr const char* kHelp =
    "usage: brindock-check STORE_FOLDER [--json] [--strict]\n"
    "       brindock-check --suggest-zones STORE_FOLDER ROOM\n"
    "Reads every room reachable from the entry rooms of the store in STORE_FOLDER and every\n"
    "file they name, and lists each problem as FILE:LINE: PROBLEM, then a summary. Zones are\n"
    "held against the lit pictures: a zone that lights nothing, a zone that lights part of a\n"
    "region, a lit region that no zone reaches are warnings.\n"
    "\n"
    "  --json           the report as JSON\n"
    "  --strict         warnings count as problems\n"
    "  --suggest-zones  print, in the room file's syntax, a zone record (command N, empty\n"
    "                   hint) for each lit region of ROOM that no zone reaches\n"
    "  --help           this text\n"
    "  --version        the version\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found (with --suggest-zones: the room does not\n"
    "load), 2 bad usage or no such folder.\n";

int Usage() {
  std::fprintf(stderr,
               "usage: brindock-check STORE_FOLDER [--json] [--strict]\n"
               "       brindock-check --suggest-zones STORE_FOLDER ROOM\n");
  return 2;
}

bool IsFolder(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::fprintf(stderr, "brindock-check: %s is not a folder\n", folder.c_str());
  return false;
}

// The records go to standard output as the room file holds them (CR LF), ready to paste.
int SuggestZones(const std::string& folder, const std::string& room) {
  if (!IsFolder(folder)) return 2;
  try {
    const std::string out = check::SuggestZones(folder, room);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (out.empty())
      std::fprintf(stderr, "brindock-check: every lit region of %s is reached by a zone\n",
                   check::Printable(room).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock-check: %s\n", check::Printable(e.what()).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (cli::AnswersStandardOption(argc, argv, "brindock-check", kHelp)) return 0;
  if (argc >= 2 && std::string(argv[1]) == "--suggest-zones") {
    if (argc != 4 || argv[2][0] == '\0' || argv[3][0] == '\0') return Usage();
    return SuggestZones(argv[2], argv[3]);
  }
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
  if (!IsFolder(folder)) return 2;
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
