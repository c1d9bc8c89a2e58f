#pragma once
// Timing lines for measuring the program from outside (the start-up and clip benchmarks).
// Off unless the environment asks for them; each report is one line on standard error.
//
// BRINDOCK_FIRST_FRAME: every presented frame up to the Nth is reported as
//   "brindock-frame <n> <wall clock ns> <ms spent in Sleep so far>"
// and the process then ends at once with code 0. The value is N; "report" reports the first
// frame and goes on; "exit" is N = 1.
//
// BRINDOCK_CLIP_STATS: every clip played in a window is reported as
//   "brindock-clip frames=<n> late=<l> dropped=<d> worst_ms=<w>"
// where a late frame reached the screen after the next frame's time was due, a dropped frame
// was not presented at all, and w is the largest delay of a presented frame.
// BRINDOCK_CLICK_STATS: every click sound is reported, when it has been waited for, as
//   "brindock-click sound_ms=<length of the sound> press_to_end_ms=<from the button press>"
// The handler that played it goes on at once (a zone click starts its command).
namespace platform::timing {

void SoundPlayed(double sound_ms, double since_press_ms);

void FramePresented();
void Slept(int milliseconds);

struct ClipStats {
  int frames = 0;
  int late = 0;
  int dropped = 0;
  double worst_ms = 0;
  // A frame delay_s after its time; interval_s is the time to the next frame (0: unknown).
  void Frame(double delay_s, double interval_s, bool presented);
  void Report() const;  // when BRINDOCK_CLIP_STATS is set
};

}  // namespace platform::timing
