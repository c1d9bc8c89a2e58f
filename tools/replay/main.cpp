// brindock-replay [--compare REFDIR] [--max-shots N] STORE FILE OUTDIR: replays a recorded
// session headless.
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "replay/recording_file.h"
#include "replay/replay.h"

namespace {

// The caps and the default are written out by hand here; the assertion below ties them to the
// constants.
constexpr const char* kHelp =
    "usage: brindock-replay [--compare REFDIR] [--max-shots N] STORE FILE OUTDIR\n"
    "Replays the session recorded in FILE (BRINDOCK_RECORD=FILE brindock ...) on the store in\n"
    "STORE, headless and with virtual time, and writes into OUTDIR a PNG of the screen after\n"
    "every click (click-0001.png, ...) and at the end (end.png), the exit code (exit-code),\n"
    "the selection files' bytes and the message boxes shown (boxes.txt). STORE is not written\n"
    "to. FILE must be a regular file of at most 64 MiB with lines of at most 1 MiB.\n"
    "\n"
    "  --compare REFDIR  list every file that differs from an earlier replay in REFDIR\n"
    "  --max-shots N     shoot the first N clicks only (default 1000; 0: none)\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit status: 0 replayed (and, with --compare, nothing differs), 1 differences found,\n"
    "2 bad usage, a bad recording or a replay that failed.\n";

// Compares the constants with 1000, 64 MiB (64 << 20 bytes) and 1 MiB (1 << 20 bytes). Changing a
// constant stops the build until the help text and this check are changed too.
static_assert(replay::kDefaultMaxShots == 1000 && replay::kMaxRecordingBytes == 64 << 20 &&
                  replay::kMaxLineBytes == 1 << 20,
              "the help gives the caps");

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that a lone --help or --version needs no operands. With a second argument
  // beside it, the option is passed on to replay::Main.
  if (cli::AnswersStandardOption(argc, argv, "brindock-replay", kHelp)) return 0;
  // The program name is dropped, and the result becomes the exit status.
  return replay::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
