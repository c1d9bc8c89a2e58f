// The signal watcher: a termination signal raises the stop request; a program that ends in
// time writes nothing more, one that is stuck has its last published save written and the
// process ended by the watcher. Each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/signals.h"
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
        std::_Exit(StopExitCode() == 128 + SIGINT ? 0 : 4);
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

}  // namespace
}  // namespace platform
