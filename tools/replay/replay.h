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

// Replays into out_dir (made when missing). The store folder is not written to: the session
// runs on a scratch folder that links the store's files and holds a GAME folder of its own,
// with the selection files the recording started from. Raises on errors.
void Replay(const std::string& store, const platform::Recording& recording,
            const std::string& out_dir);

// Every output that differs between two replay folders, one line each ("differs: NAME",
// "only in OUT: NAME", "only in REF: NAME"), sorted by name.
std::vector<std::string> Compare(const std::string& out_dir, const std::string& ref_dir);

// The program: brindock-replay [--compare REFDIR] STORE FILE OUTDIR. Returns the exit status:
// 0 done (and no difference), 1 differences, 2 bad usage, a bad recording or an error,
// 128 + the signal when SIGTERM, SIGINT or SIGHUP stopped it (its scratch folder removed).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace replay
