// The signal watcher: a termination signal raises the stop request; a program that ends in
// time writes nothing more, one that is stuck has its last published save written and the
// process ended by the watcher. Each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/signals.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SignalWatcherDeathTest : public ::testing::Test {
 protected:
  SignalWatcherDeathTest() {  // Forked: the child writes into the folder the parent made.
    GTEST_FLAG_SET(death_test_style, "fast");
  }
  testing_support::TempDir dir;
};

TEST_F(SignalWatcherDeathTest, AProgramThatEndsInTimeSavesNothingMore) {
  const fs::path saved = fs::path(dir.Path()) / "saved";
  EXPECT_EXIT(
      {
        {
          const SignalWatcher watcher;
          PublishEmergencySave([saved] { Write(saved, "emergency"); });
          ::kill(::getpid(), SIGINT);
          // The main loop's wait sees the request within its poll.
          const auto start = std::chrono::steady_clock::now();
          while (!StopRequested() &&
                 std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          if (StopSignal() != SIGINT) std::_Exit(3);
        }
        std::_Exit(ExitCodeOfSignal(StopSignal()) == 128 + SIGINT ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(saved));
}

TEST_F(SignalWatcherDeathTest, AStuckProgramHasItsLastSaveWrittenAndEndsWithTheSignal) {
  const fs::path saved = fs::path(dir.Path()) / "saved";
  EXPECT_EXIT(
      {
        const SignalWatcher watcher(std::chrono::milliseconds(200));
        PublishEmergencySave([saved] { Write(saved, "first"); });
        PublishEmergencySave([saved] { Write(saved, "last"); });
        ::kill(::getpid(), SIGTERM);
        // Stuck: the main thread never looks at the request (the signal is blocked here).
        for (;;) ::pause();
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
  EXPECT_EQ(Read(saved), "last");
}

// A replay's watcher: stuck, its part has the emergency save written first, then its own
// clean-up run, and the process ends with the signal.
TEST_F(SignalWatcherDeathTest, AStuckPartIsSavedThenCleanedUpAndEndsWithTheSignal) {
  const fs::path log = fs::path(dir.Path()) / "log";
  EXPECT_EXIT(
      {
        SignalWatcher watcher(std::chrono::milliseconds(200), SignalWatcher::Span::kPart);
        PublishEmergencySave([log] { Write(log, Read(log) + "saved "); });
        watcher.PublishCleanUp([log] { Write(log, Read(log) + "wrong "); });
        watcher.PublishCleanUp([log] { Write(log, Read(log) + "cleaned"); });
        ::kill(::getpid(), SIGHUP);
        for (;;) ::pause();
      },
      ::testing::ExitedWithCode(128 + SIGHUP), "");
  EXPECT_EQ(Read(log), "saved cleaned");
}

// A part that unwinds in time: no clean-up from the watcher; the signal stays known after the
// stop request is taken; once the watcher is gone the process is as it was (no stop request,
// the signals open, SIGPIPE's action the default).
TEST_F(SignalWatcherDeathTest, APartThatEndsInTimeLeavesTheProcessAsItWas) {
  const fs::path log = fs::path(dir.Path()) / "log";
  EXPECT_EXIT(
      {
        ::signal(SIGPIPE, SIG_DFL);
        const sigset_t termination = TerminationSignals();
        pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
        {
          SignalWatcher watcher(std::chrono::seconds(5), SignalWatcher::Span::kPart);
          watcher.PublishCleanUp([log] { Write(log, "cleaned"); });
          if (watcher.Signal() != 0) std::_Exit(2);
          ::kill(::getpid(), SIGINT);
          const auto start = std::chrono::steady_clock::now();
          while (!StopRequested() &&
                 std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          if (TakeStopRequest() != SIGINT) std::_Exit(3);
          if (watcher.Signal() != SIGINT) std::_Exit(4);
          // A second request the part never takes goes with the watcher.
          RequestStop(SIGTERM);
        }
        if (StopRequested()) std::_Exit(5);
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        if (sigismember(&mask, SIGINT) || sigismember(&mask, SIGTERM)) std::_Exit(6);
        struct sigaction action {};
        sigaction(SIGPIPE, nullptr, &action);
        std::_Exit(action.sa_handler == SIG_DFL ? 0 : 7);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(log));
}

// A library's forked child (SDL shows X11 message boxes from one) gets the termination
// signals back and does not outlive the program.
TEST_F(SignalWatcherDeathTest, AForkedChildTakesSignalsAndEndsWithTheProgram) {
  const fs::path report = fs::path(dir.Path()) / "child";
  EXPECT_EXIT(
      {
        const SignalWatcher watcher;
        const pid_t child = ::fork();
        if (child == 0) {
          sigset_t mask;
          pthread_sigmask(SIG_BLOCK, nullptr, &mask);
          struct sigaction action {};
          sigaction(SIGTERM, nullptr, &action);
          Write(report, std::to_string(::getpid()) + " " +
                            (sigismember(&mask, SIGTERM) ? "blocked" : "open") + " " +
                            (action.sa_handler == SIG_DFL ? "default" : "handled"));
          for (;;) ::pause();
        }
        const auto start = std::chrono::steady_clock::now();
        while (Read(report).empty() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::_Exit(0);  // the program ends with its child still waiting
      },
      ::testing::ExitedWithCode(0), "");
  std::istringstream words(Read(report));
  pid_t child = 0;
  std::string mask, action;
  words >> child >> mask >> action;
  ASSERT_GT(child, 0);
  EXPECT_EQ(mask, "open");
  EXPECT_EQ(action, "default");
  // Gone (or a zombie waiting for init) soon after the program ended.
  const auto alive = [child] {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string pid, name, state;
    return stat >> pid >> name >> state && state != "Z";
  };
  const auto start = std::chrono::steady_clock::now();
  while (alive() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool survived = alive();
  if (survived) ::kill(child, SIGKILL);
  EXPECT_FALSE(survived);
}

TEST_F(SignalWatcherDeathTest, AForkedChildNeverRunsTheProgramsEmergencySave) {
  const fs::path saved = fs::path(dir.Path()) / "saved";
  const fs::path report = fs::path(dir.Path()) / "child";
  EXPECT_EXIT(
      {
        const SignalWatcher watcher;
        PublishEmergencySave([saved] { Write(saved, std::to_string(::getpid())); });
        const pid_t child = ::fork();
        if (child == 0) {
          RunEmergencySave();  // what a lost display makes a child run
          Write(report, InForkedChild() ? "child" : "program");
          ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Write(report, Read(report) + (InForkedChild() ? " child" : " program"));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(report), "child program");
  EXPECT_FALSE(fs::exists(saved));
}

TEST(EmergencySave, RunsTheLastPublishedSaveOnTheCallingThread) {
  testing_support::TempDir dir;
  const fs::path saved = fs::path(dir.Path()) / "saved";
  RunEmergencySave();  // nothing published: nothing happens
  EXPECT_FALSE(fs::exists(saved));
  PublishEmergencySave([saved] { Write(saved, "now"); });
  RunEmergencySave();
  PublishEmergencySave(nullptr);
  EXPECT_EQ(Read(saved), "now");
}

}  // namespace
}  // namespace platform
