#include "platform/files/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/files/errors.h"

namespace platform {
namespace {

constexpr std::uint32_t kChanges =
    IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB;

[[noreturn]] void Fail(const std::string& what) {
  throw Error("EWatchError", what + ": " + std::strerror(errno));
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder, int depth) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) Fail("cannot watch " + folder);
  try {
    Add(folder, "", depth);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Add(const std::string& path, const std::string& relative, int depth) {
  const int wd = inotify_add_watch(fd_, path.c_str(), kChanges | IN_ONLYDIR);
  if (wd < 0) {
    if (relative.empty()) Fail("cannot watch " + path);
    return;  // a folder under it that went away or cannot be read: the rest is watched
  }
  watches_.emplace_back(wd, relative);
  if (depth <= 0) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    std::error_code ignored;
    if (!entry.is_directory(ignored) || entry.is_symlink(ignored)) continue;
    const std::string name = entry.path().filename().string();
    Add(entry.path().string(), relative + name + "/", depth - 1);
  }
}

std::vector<std::string> FolderWatch::Changes() {
  std::vector<std::string> changed;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;  // EAGAIN: nothing more waiting
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      std::string name;
      if (e->mask & IN_Q_OVERFLOW) {
        name = "*";
      } else if (e->len > 0 && !(e->mask & IN_ISDIR)) {
        const auto w = std::find_if(watches_.begin(), watches_.end(),
                                    [e](const auto& p) { return p.first == e->wd; });
        if (w == watches_.end()) continue;
        name = w->second + e->name;
      } else {
        continue;
      }
      if (std::find(changed.begin(), changed.end(), name) == changed.end()) changed.push_back(name);
    }
  }
  return changed;
}

}  // namespace platform
