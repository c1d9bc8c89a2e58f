#pragma once
// Replaying a recorded session (BRINDOCK_RECORD) on the headless backend with virtual time:
// the events go to the store one by one, as the program took them, each when the program asks
// for input. The output folder receives a PNG of the screen after every click (a left-button
// release, Enter, Space or a controller's A) and at the end, the exit code, the bytes of the two
// selection files and the message boxes shown. The same recording, store and program give the same
// bytes.
#include <ostream>
#include <string>
#include <vector>

#include "platform/window/record.h"

namespace replay {

// A replay shoots the first clicks only: a long session of key presses would otherwise fill a
// disk with pictures.
inline constexpr int kDefaultMaxShots = 1000;

struct ReplayResult {
  int clicks = 0;  // clicks replayed
  int shots = 0;   // pictures of them written (at most the cap)
};

// Replays into out_dir (made when missing), with a picture after each of the first
// `max_shots` clicks. The store folder is not written to: the session runs on a scratch folder
// that links the store's entries and holds a GAME folder of its own (the store's is never
// linked), with the selection files the recording started from. A recording that names any
// other folder or file is refused. Raises on errors.
ReplayResult Replay(const std::string& store, const platform::Recording& recording,
                    const std::string& out_dir, int max_shots = kDefaultMaxShots);

// Every output that differs between two replay folders, one line each ("differs: NAME",
// "only in OUT: NAME", "only in REF: NAME"), sorted by name.
std::vector<std::string> Compare(const std::string& out_dir, const std::string& ref_dir);

// The program: brindock-replay [--compare REFDIR] [--max-shots N] STORE FILE OUTDIR. The
// recording is read as recording_file.h says. Returns the exit status:
// 0 done (and no difference), 1 differences, 2 bad usage, a bad recording or an error,
// 128 + the signal when SIGTERM, SIGINT or SIGHUP stopped it (its scratch folder removed).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace replay
