#pragma once
// Watching a folder tree for changed files with inotify, without ever blocking: the caller
// waits on Descriptor() (poll, or the message loop's idle wait) and then takes the changes.
// A save that writes a file beside the old one and renames it over it is seen as a change of
// the file's own name, like a write in place.
#include <string>
#include <vector>

namespace platform {

class FolderWatch {
 public:
  // Watches `folder` and every folder under it, `depth` levels deep, as they are now. Raises
  // platform::Error ("EWatchError") when inotify cannot be set up or the folder not watched.
  explicit FolderWatch(const std::string& folder, int depth = 3);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Readable when changes are waiting.
  int Descriptor() const { return fd_; }

  // The files changed since the last call (written, closed after writing, created, deleted,
  // renamed to or from), relative to the folder with "/" separators, each once, in the order
  // first seen; empty when none. "*" when the kernel's queue overflowed and changes were lost.
  std::vector<std::string> Changes();

 private:
  void Add(const std::string& path, const std::string& relative, int depth);

  int fd_ = -1;
  std::vector<std::pair<int, std::string>> watches_;  // watch descriptor, relative folder
};

}  // namespace platform
