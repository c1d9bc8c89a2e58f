#include "platform/base/signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace platform {
namespace {

std::atomic<int> g_stop_signal{0};

// Shared between the main thread and the watcher.
std::mutex g_mutex;
std::condition_variable g_changed;
bool g_program_ended = false;
std::function<void()> g_emergency_save;

}  // namespace

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

namespace {

// After the grace period, how much longer a program that is writing its selections gets.
constexpr std::chrono::milliseconds kClosingGrace(300);

// How often the watcher looks whether the program has ended while no signal comes.
constexpr long kPollNanoseconds = 50'000'000;

// The process that forks, noted just before each fork.
std::atomic<pid_t> g_forking_parent{0};
// Set in the child only (its own copy of memory).
std::atomic<bool> g_forked_child{false};

void BeforeFork() {
  g_forking_parent.store(::getpid());
}

// A child forked by a library (SDL shows its X11 message boxes from one) must not inherit the
// blocked termination signals or a library's handlers for them, and must not outlive the
// program: it gets the default mask and actions and ends when the program ends.
void AfterForkInChild() {
  g_forked_child.store(true);
  const sigset_t set = TerminationSignals();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
  ::signal(SIGPIPE, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program may have ended between the fork and the line above.
  if (::getppid() != g_forking_parent.load()) ::_exit(1);
}

}  // namespace

int StopSignal() {
  return g_stop_signal.load(std::memory_order_acquire);
}

bool StopRequested() {
  return StopSignal() != 0;
}

void RequestStop(int signal) {
  int none = 0;
  g_stop_signal.compare_exchange_strong(none, signal, std::memory_order_acq_rel);
}

int TakeStopRequest() {
  return g_stop_signal.exchange(0, std::memory_order_acq_rel);
}

void PublishEmergencySave(std::function<void()> save) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_emergency_save = std::move(save);
}

bool InForkedChild() {
  return g_forked_child.load();
}

void RunEmergencySave() {
  // A child's copy of the selections is the program's to write, not the child's.
  if (InForkedChild()) return;
  std::function<void()> save;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    save = g_emergency_save;
  }
  if (!save) return;
  try {
    save();
  } catch (...) {
  }
}

SignalWatcher::SignalWatcher(std::chrono::milliseconds grace, Span span)
    : grace_(grace), span_(span) {
  const sigset_t set = TerminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, &previous_mask_);
  if (span_ == Span::kProgram) {
    // A reader of standard error that has gone must not end the program: writes fail instead.
    ::signal(SIGPIPE, SIG_IGN);
    static std::once_flag fork_handlers;
    std::call_once(fork_handlers, [] { pthread_atfork(BeforeFork, nullptr, AfterForkInChild); });
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_program_ended = false;
  }
  thread_ = std::thread([this] { Watch(); });
}

SignalWatcher::~SignalWatcher() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_program_ended = true;
  }
  g_changed.notify_all();
  thread_.join();
  if (span_ == Span::kPart) {
    TakeStopRequest();  // its own, if the part did not take it
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }
}

void SignalWatcher::PublishCleanUp(std::function<void()> clean_up) {
  std::lock_guard<std::mutex> lock(g_mutex);
  clean_up_ = std::move(clean_up);
}

void SignalWatcher::Watch() {
  const sigset_t set = TerminationSignals();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_program_ended) return;
    }
    timespec poll{0, kPollNanoseconds};
    const int signal = sigtimedwait(&set, nullptr, &poll);
    if (signal <= 0) continue;  // no signal yet (or interrupted)
    signal_.store(signal);
    RequestStop(signal);
    std::function<void()> save;
    std::function<void()> clean_up;
    {
      std::unique_lock<std::mutex> lock(g_mutex);
      if (g_changed.wait_for(lock, grace_, [] { return g_program_ended; })) return;
      save = g_emergency_save;
      // No save published: the program is past its message loop, writing the selections
      // itself. It gets a little longer, so that no file is left half replaced.
      if (!save && g_changed.wait_for(lock, kClosingGrace, [] { return g_program_ended; })) return;
      clean_up = clean_up_;
    }
    // The program is stuck (a blocking read, a box that cannot be closed): save what it last
    // published, clean up, and end here.
    for (const std::function<void()>& last : {save, clean_up}) {
      if (!last) continue;
      try {
        last();
      } catch (...) {
      }
    }
    _exit(ExitCodeOfSignal(signal));  // the program may have taken its request meanwhile
  }
}

}  // namespace platform
