#include "platform/sdl/timing_report.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::timing {
namespace {

long long slept_ms = 0;
int frames_presented = 0;

// 0: no report; -1: report the first frame only; N: report N frames, then exit.
int FramesWanted() {
  static const int wanted = [] {
    const char* v = std::getenv("BRINDOCK_FIRST_FRAME");
    if (!v || !*v) return 0;
    if (std::strcmp(v, "report") == 0) return -1;
    if (std::strcmp(v, "exit") == 0) return 1;
    const int n = std::atoi(v);
    return n > 0 ? n : -1;
  }();
  return wanted;
}

}  // namespace

void FramePresented() {
  const int wanted = FramesWanted();
  if (wanted == 0) return;
  ++frames_presented;
  if (wanted == -1 && frames_presented > 1) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "brindock-frame %d %lld %lld\n", frames_presented,
               static_cast<long long>(std::chrono::nanoseconds(now).count()), slept_ms);
  std::fflush(stderr);
  // Ends before any tear-down, so the measured run is the start-up alone.
  if (wanted > 0 && frames_presented >= wanted) _exit(0);
}

void Slept(int milliseconds) {
  slept_ms += std::max(milliseconds, 0);
}

void SoundPlayed(double sound_ms, double since_press_ms) {
  const char* v = std::getenv("BRINDOCK_CLICK_STATS");
  if (!v || !*v) return;
  std::fprintf(stderr, "brindock-click sound_ms=%.1f press_to_end_ms=%.1f\n", sound_ms,
               since_press_ms);
  std::fflush(stderr);
}

void ClipStats::Frame(double delay_s, double interval_s, bool presented) {
  ++frames;
  if (!presented) {
    ++dropped;
    return;
  }
  worst_ms = std::max(worst_ms, delay_s * 1000.0);
  // Before the clip's frame interval is known, the window's own limit for a late frame.
  if (delay_s > (interval_s > 0 ? interval_s : 0.1)) ++late;
}

void ClipStats::Report() const {
  const char* v = std::getenv("BRINDOCK_CLIP_STATS");
  if (!v || !*v) return;
  std::fprintf(stderr, "brindock-clip frames=%d late=%d dropped=%d worst_ms=%.1f\n", frames, late,
               dropped, worst_ms);
  std::fflush(stderr);
}

}  // namespace platform::timing
