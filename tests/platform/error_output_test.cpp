// Standard error that cannot take more (a pipe whose reader is slow): lines are dropped and
// counted at once instead of holding the program, and the count comes with the next line
// that gets through. Tracing goes the same way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/base/error_output.h"
#include "platform/base/trace.h"

namespace platform {
namespace {

// Standard error replaced by a pipe for the life of the object.
class ErrorPipe {
 public:
  ErrorPipe() {
    EXPECT_EQ(::pipe2(fds_, O_CLOEXEC), 0);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fds_[1], STDERR_FILENO);
    ResetErrorOutput();
  }
  ~ErrorPipe() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(fds_[0]);
    ::close(fds_[1]);
    ResetErrorOutput();
  }
  // Fills the pipe to the last byte.
  void Fill() {
    const int flags = ::fcntl(fds_[1], F_GETFL);
    ::fcntl(fds_[1], F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(fds_[1], block.data(), block.size()) > 0) {
    }
    while (::write(fds_[1], "x", 1) > 0) {
    }
    ::fcntl(fds_[1], F_SETFL, flags);
  }
  std::string Drain() {
    const int flags = ::fcntl(fds_[0], F_GETFL);
    ::fcntl(fds_[0], F_SETFL, flags | O_NONBLOCK);
    std::string all;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) all.append(buffer, n);
    ::fcntl(fds_[0], F_SETFL, flags);
    return all;
  }

 private:
  int fds_[2] = {-1, -1};
  int saved_ = -1;
};

TEST(ErrorOutput, AFullPipeDropsLinesAtOnceAndTheNextLineSaysHowMany) {
  ErrorPipe pipe;
  ASSERT_TRUE(WriteErrorLine("first"));
  EXPECT_EQ(pipe.Drain(), "first\n");
  pipe.Fill();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(WriteErrorLine("lost " + std::to_string(i)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(DroppedErrorLines(), 3u);
  pipe.Drain();
  ASSERT_TRUE(WriteErrorLine("back"));
  EXPECT_EQ(pipe.Drain(),
            "brindock: 3 line(s) of standard error were dropped: its reader did not keep up\n"
            "back\n");
  ASSERT_TRUE(WriteErrorLine("again"));
  EXPECT_EQ(pipe.Drain(), "again\n");  // reported once
}

TEST(ErrorOutput, ALongLineIsCutToGoInOnePiece) {
  ErrorPipe pipe;
  ASSERT_TRUE(WriteErrorLine(std::string(100000, 'a')));
  const std::string out = pipe.Drain();
  EXPECT_LT(out.size(), 4097u);
  EXPECT_EQ(out.substr(out.size() - 4), "...\n");
}

// A test framework capturing standard error, or a forked child writing its own log, points
// descriptor 2 elsewhere after the first line went out.
TEST(ErrorOutput, StandardErrorPointedElsewhereLaterIsFollowed) {
  ErrorPipe pipe;
  ASSERT_TRUE(WriteErrorLine("to the pipe"));
  char name[] = "/tmp/brindock-error-output-XXXXXX";
  const int file = ::mkstemp(name);
  ASSERT_GE(file, 0);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(file, STDERR_FILENO);
  const bool written = WriteErrorLine("to the file");
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  char buffer[64] = {};
  const ssize_t n = ::pread(file, buffer, sizeof buffer - 1, 0);
  ::close(file);
  ::unlink(name);
  EXPECT_TRUE(written);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "to the file\n");
  EXPECT_EQ(pipe.Drain(), "to the pipe\n");
}

TEST(ErrorOutput, TracingIntoAFullPipeNeverWaits) {
  ErrorPipe pipe;
  pipe.Fill();
  const unsigned before = trace::g_channels;
  trace::g_channels = trace::kInput;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) BRINDOCK_TRACE(trace::kInput, "move " + std::to_string(i));
  trace::g_channels = before;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(DroppedErrorLines(), 2000u);
}

// Control characters in quoted data are shown, never sent to the terminal.
TEST(ErrorOutput, PrintableEscapesControlCharactersAndKeepsTheRest) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"plain text, rooms\\OUTSIDE.map", "plain text, rooms\\OUTSIDE.map"},
      {"Enter\x01the\x1b[2Jshop", "Enter\\x01the\\x1B[2Jshop"},
      {std::string("a\0b\tc\nd\x7f", 8), "a\\x00b\\x09c\\x0Ad\\x7F"},
      {"UTF-8 CSI \xc2\x9b"
       "2J, e acute \xc3\xa9, euro \xe2\x82\xac",
       "UTF-8 CSI \\xC2\\x9B2J, e acute \xc3\xa9, euro \xe2\x82\xac"},
      {"Windows-1252 \xe9\x80\x9b", "Windows-1252 \xe9\x80\x9b"},
      {"cut at the end \xc2", "cut at the end \xc2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.text;
}

// Every trace line goes through it: store data in a trace cannot drive the terminal.
TEST(ErrorOutput, TraceLinesShowControlCharactersEscaped) {
  const unsigned before = trace::g_channels;
  trace::g_channels = trace::kFiles;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(trace::kFiles, "rooms\\A\x1b]0;owned\x07.map -> rooms/A.map");
  trace::Error("'\x1b[31m' is not a valid integer value");
  const std::string text = testing::internal::GetCapturedStderr();
  trace::g_channels = before;
  EXPECT_EQ(text,
            "brindock trace files: rooms\\A\\x1B]0;owned\\x07.map -> rooms/A.map\n"
            "brindock trace error: '\\x1B[31m' is not a valid integer value\n");
}

}  // namespace
}  // namespace platform
