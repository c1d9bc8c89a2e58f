#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP). They are never handled inside a signal
// handler: the program blocks them and a watcher thread takes them with sigwait. The watcher
// raises a stop request that every wait of the program polls (the message loop's wait, sleeps,
// sounds, clips), so the program unwinds through its normal end, writing what it writes there.
// When the program has not ended within a grace period, the watcher runs the emergency save
// the program last published, then the clean-up its owner published, and ends the process
// itself.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace platform {

// SIGTERM, SIGINT and SIGHUP: the signals that ask a program of ours to stop.
sigset_t TerminationSignals();

// The signal that asked the program to stop, 0 while none has.
int StopSignal();
bool StopRequested();
// Asks the program to stop as the signal `signal` does (the watcher's call; tests use it).
void RequestStop(int signal);
// The signal that asked the program to stop, taken: a run of the program that has ended on it
// has served it, and the next run (the replayer runs many in one process) starts without it.
// 0 when none has.
int TakeStopRequest();
// The exit code of a program that a termination signal ended: 128 + the signal, as a shell
// reports a signal's end. The store, its watcher and the replayer all end with it.
constexpr int ExitCodeOfSignal(int signal) {
  return 128 + signal;
}

// What the watcher runs when the program has not ended in time after a signal, on the
// watcher's thread: it must work on its own copy of what it writes. Published again whenever
// what it would write changes; an empty function withdraws it. A message loop that ends on a
// stop request withdraws it: the program then writes what it writes at its end itself.
void PublishEmergencySave(std::function<void()> save);

// Runs the emergency save last published, if any, on the calling thread: for a program that
// must end at once for another reason (its display is gone). Takes no lock that the main
// thread can hold while it waits on the window system. Does nothing in a forked child.
void RunEmergencySave();

// True in a child that a library forked from the program (SDL shows its X11 message boxes from
// one): the child has a copy of the program's memory and must not act as the program (report,
// save), only end. Known once a SignalWatcher has been made.
bool InForkedChild();

// One watcher at a time.
class SignalWatcher {
 public:
  // What the watcher watches over. The whole run of a program (the store): it also keeps a
  // vanished reader of standard error from ending the program, and the children that libraries
  // fork from ending with it. Or a part of a run (a replay, of which a process runs many): when
  // it goes, it takes its stop request if the part did not, and gives the thread its signal
  // mask back, so that a signal pending then ends the process as it would have without it.
  enum class Span { kProgram, kPart };

  // Blocks the termination signals in the calling thread, and so in every thread it starts
  // afterwards: make it first in main, before any library starts a thread of its own.
  explicit SignalWatcher(std::chrono::milliseconds grace = std::chrono::milliseconds(400),
                         Span span = Span::kProgram);
  // The program has ended: the watcher stops (a signal taken meanwhile needs nothing more).
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  // The signal this watcher took, 0 while none has come. Kept when the program takes its stop
  // request: the part of a run that a signal ended learns which one.
  int Signal() const { return signal_.load(); }

  // What the watcher runs when it ends the process itself, after the emergency save (removing
  // scratch files, say), on the watcher's thread: it must work on its own copy of what it
  // needs. An empty function withdraws it.
  void PublishCleanUp(std::function<void()> clean_up);

 private:
  void Watch();

  std::chrono::milliseconds grace_;
  Span span_;
  sigset_t previous_mask_{};
  std::atomic<int> signal_{0};
  std::function<void()> clean_up_;  // guarded by the watchers' mutex
  std::thread thread_;
};

}  // namespace platform
