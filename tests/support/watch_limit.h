#pragma once
// The kernel's limit on inotify watches (fs.inotify.max_user_watches), stood in for without
// changing the machine's: with `limit` folders watched through a descriptor, a new watch fails
// as inotify_add_watch fails then (ENOSPC); watches given up make room again.
#include <sys/inotify.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/files/file_watch.h"

namespace testing_support {

// The watches an inotify descriptor holds now, as the kernel lists them.
inline int WatchesOf(int fd) {
  std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
  int n = 0;
  for (std::string line; std::getline(info, line);) n += line.rfind("inotify wd:", 0) == 0;
  return n;
}

inline platform::FolderWatch::AddWatch WatchLimit(int limit) {
  return [limit](int fd, const char* path, std::uint32_t mask) {
    const int before = WatchesOf(fd);
    const int wd = inotify_add_watch(fd, path, mask);
    if (wd >= 0 && WatchesOf(fd) > before && before >= limit) {
      inotify_rm_watch(fd, wd);
      errno = ENOSPC;
      return -1;
    }
    return wd;
  };
}

}  // namespace testing_support
