#include "platform/base/error_output.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace platform {
namespace {

// How lines reach standard error, worked out once.
enum class Kind : int { Unknown, Pipe, Socket, Other };

std::atomic<int> g_kind{static_cast<int>(Kind::Unknown)};
// A descriptor of our own on standard error's pipe, opened non-blocking: setting the flag on
// descriptor 2 itself would change it for every process that shares the pipe or terminal.
std::atomic<int> g_pipe_fd{-1};
// What descriptor 2 was when it was looked at: a program (or a test) that points standard
// error elsewhere afterwards gets the new place looked at again.
std::atomic<std::uint64_t> g_probed_device{0};
std::atomic<std::uint64_t> g_probed_inode{0};
std::atomic<std::uint64_t> g_dropped{0};
std::atomic<std::uint64_t> g_reported{0};

Kind Probe() {
  struct stat st {};
  const bool known = ::fstat(STDERR_FILENO, &st) == 0;
  int kind = g_kind.load(std::memory_order_acquire);
  if (kind != static_cast<int>(Kind::Unknown)) {
    if (!known || (g_probed_device.load() == st.st_dev && g_probed_inode.load() == st.st_ino))
      return static_cast<Kind>(kind);
    // Redirected since: look again. The old descriptor stays open, since another thread may
    // be writing through it at this moment.
    g_pipe_fd.store(-1);
    g_kind.store(static_cast<int>(Kind::Unknown), std::memory_order_release);
  }
  Kind found = Kind::Other;
  if (known) {
    g_probed_device.store(st.st_dev);
    g_probed_inode.store(st.st_ino);
    if (S_ISSOCK(st.st_mode)) {
      found = Kind::Socket;
    } else if (S_ISFIFO(st.st_mode)) {
      found = Kind::Pipe;
      const int fd = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      int none = -1;
      if (fd < 0 || !g_pipe_fd.compare_exchange_strong(none, fd)) {
        if (fd >= 0) ::close(fd);
        if (g_pipe_fd.load() < 0) found = Kind::Other;  // falls back to polling descriptor 2
      }
    }
  }
  int unknown = static_cast<int>(Kind::Unknown);
  g_kind.compare_exchange_strong(unknown, static_cast<int>(found), std::memory_order_acq_rel);
  return static_cast<Kind>(g_kind.load(std::memory_order_acquire));
}

// One write that either goes whole or not at all (text no longer than PIPE_BUF).
bool WriteWhole(const std::string& text) {
  const Kind kind = Probe();
  ssize_t n = -1;
  do {
    if (kind == Kind::Pipe) {
      // Up to PIPE_BUF bytes go into a pipe at once or fail with EAGAIN, never in part.
      n = ::write(g_pipe_fd.load(std::memory_order_acquire), text.data(), text.size());
    } else if (kind == Kind::Socket) {
      n = ::send(STDERR_FILENO, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
      // A terminal held by flow control, or anything else that can wait: write only when it
      // can take data now. Regular files always can.
      pollfd p{STDERR_FILENO, POLLOUT, 0};
      if (::poll(&p, 1, 0) != 1 || !(p.revents & POLLOUT)) return false;
      n = ::write(STDERR_FILENO, text.data(), text.size());
    }
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(text.size());
}

}  // namespace

bool WriteErrorLine(std::string_view line) {
  // Longer lines are cut: they must go in one piece.
  constexpr std::size_t kMax = PIPE_BUF - 1;
  std::string text;
  const std::uint64_t dropped = g_dropped.load(std::memory_order_acquire);
  const std::uint64_t reported = g_reported.load(std::memory_order_acquire);
  if (dropped > reported)
    text = "brindock: " + std::to_string(dropped - reported) +
           " line(s) of standard error were dropped: its reader did not keep up\n";
  const std::size_t room = kMax > text.size() + 3 ? kMax - text.size() - 3 : 0;
  if (line.size() > room) {
    text.append(line.substr(0, room));
    text += "...";
  } else {
    text.append(line);
  }
  text += '\n';
  if (WriteWhole(text)) {
    if (dropped > reported) {
      std::uint64_t expected = reported;
      g_reported.compare_exchange_strong(expected, dropped, std::memory_order_acq_rel);
    }
    return true;
  }
  g_dropped.fetch_add(1, std::memory_order_acq_rel);
  return false;
}

std::uint64_t DroppedErrorLines() {
  return g_dropped.load(std::memory_order_acquire);
}

void ResetErrorOutput() {
  const int fd = g_pipe_fd.exchange(-1);
  if (fd >= 0) ::close(fd);
  g_kind.store(static_cast<int>(Kind::Unknown), std::memory_order_release);
  g_dropped.store(0);
  g_reported.store(0);
}

std::string Printable(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](unsigned char u) {
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 15];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (u < 0x20 || u == 0x7F) {
      escape(u);
    } else if (u == 0xC2 && next >= 0x80 && next <= 0x9F) {
      escape(u);
      escape(next);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace platform
