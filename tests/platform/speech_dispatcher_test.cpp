// speech-dispatcher through libspeechd, against a service that accepts the connection and never
// answers: it is reported as not answering once the time limit has passed, and letting the
// connection go does not wait for it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/speech/speech.h"
#include "support/environment_variable.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A Unix socket that listens and never accepts: the kernel completes each connection, and no
// answer ever comes. Closed (the connections reset) when it goes.
class SilentService {
 public:
  explicit SilentService(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 8) == 0;
  }
  ~SilentService() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Listening() const { return listening_; }

 private:
  int fd_;
  bool listening_ = false;
};

struct Failure {
  std::mutex mutex;
  std::condition_variable told;
  std::optional<std::string> reason;
  std::optional<Clock::time_point> when;
  int times = 0;
};

TEST(SpeechDispatcher, AServiceThatNeverAnswersIsReportedAfterTheLimitAndHoldsNothingUp) {
  testing_support::TempDir dir;
  const std::string socket = (dir.Path() / "speechd.sock").string();
  SilentService service(socket);
  ASSERT_TRUE(service.Listening());
  const fixture::EnvironmentVariable address("SPEECHD_ADDRESS",
                                             std::optional<std::string>("unix_socket:" + socket));
  const milliseconds limit(300);
  auto failure = std::make_shared<Failure>();
  const Clock::time_point start = Clock::now();
  {
    auto speech = platform::ConnectSpeechDispatcher(
        "brindock-test",
        [failure](const std::string& reason) {
          const std::lock_guard lock(failure->mutex);
          failure->reason = reason;
          failure->when = Clock::now();
          ++failure->times;
          failure->told.notify_all();
        },
        limit);
    speech->Say("Hello");
    {
      std::unique_lock lock(failure->mutex);
      ASSERT_TRUE(failure->told.wait_for(lock, std::chrono::seconds(10),
                                         [&] { return failure->reason.has_value(); }));
    }
    EXPECT_EQ(*failure->reason, "the service gave no answer within 300 ms");
    EXPECT_GE(*failure->when - start, limit);
    EXPECT_FALSE(speech->Answering());
    speech->Say("Again");  // said nowhere, and not waited for
    const Clock::time_point ending = Clock::now();
    speech.reset();
    EXPECT_LT(Clock::now() - ending, milliseconds(100));
  }
  const std::lock_guard lock(failure->mutex);
  EXPECT_EQ(failure->times, 1);
}

// The program's end while the connection is still being made: not held up by the limit.
TEST(SpeechDispatcher, EndingWhileTheServiceIsSilentDoesNotWait) {
  testing_support::TempDir dir;
  const std::string socket = (dir.Path() / "speechd.sock").string();
  SilentService service(socket);
  ASSERT_TRUE(service.Listening());
  const fixture::EnvironmentVariable address("SPEECHD_ADDRESS",
                                             std::optional<std::string>("unix_socket:" + socket));
  auto speech = platform::ConnectSpeechDispatcher("brindock-test", nullptr);
  speech->Say("Hello");
  std::this_thread::sleep_for(milliseconds(200));  // the connection is made, and waits
  const Clock::time_point ending = Clock::now();
  speech.reset();
  EXPECT_LT(Clock::now() - ending, milliseconds(150));
}

}  // namespace
