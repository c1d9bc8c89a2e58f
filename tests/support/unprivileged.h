#pragma once
// Runs a piece of a test as a user whom file permissions bind. Root writes into any folder,
// so a test of a write-protected folder run as root (as in CI containers) would prove
// nothing: there the piece runs in a forked child that has dropped to the user "nobody" for
// good. A test run by an ordinary user runs it in the process itself.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace testing_support {

// The user and group the piece runs as (the current ones when not root).
struct Identity {
  uid_t uid;
  gid_t gid;
};

inline Identity UnprivilegedIdentity() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? Identity{nobody->pw_uid, nobody->pw_gid} : Identity{65534, 65534};
}

// Gives a file or folder to the unprivileged identity (a no-op when not root).
inline void GiveToUnprivileged(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  const Identity who = UnprivilegedIdentity();
  if (::lchown(path.c_str(), who.uid, who.gid) != 0)
    throw std::runtime_error("cannot hand " + path.string() + " over");
}

// Runs `piece` as the unprivileged identity and returns what it returned. An exception in the
// child counts as false.
inline bool RunUnprivileged(const std::function<bool()>& piece) {
  if (::geteuid() != 0) return piece();
  const Identity who = UnprivilegedIdentity();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    bool ok = false;
    if (::setgroups(0, nullptr) == 0 && ::setresgid(who.gid, who.gid, who.gid) == 0 &&
        ::setresuid(who.uid, who.uid, who.uid) == 0 && ::geteuid() == who.uid) {
      try {
        ok = piece();
      } catch (...) {
        ok = false;
      }
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when the unprivileged identity really cannot create files in `folder` (the test's
// premise; checked rather than assumed).
inline bool UnprivilegedCannotWriteIn(const std::filesystem::path& folder) {
  return RunUnprivileged([&] { return ::access(folder.c_str(), W_OK) != 0; });
}

}  // namespace testing_support
