#pragma once
// Watching chosen folders of a tree for changed files with inotify, without ever blocking: the
// caller waits on Descriptor() (poll, or the message loop's idle wait) and then takes the
// changes. A save that writes a file beside the old one and renames it over it is seen as a
// change of the file's own name, like a write in place.
//
// Only the folders asked for are watched, each with one watch, and their parents for the
// folders' names alone: a folder that is made, moved into place, moved away, removed or
// replaced by a copy is watched again as it now is (or no longer), so a change of the old one
// after it moved is not reported.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class FolderWatch {
 public:
  // How a folder is added: inotify_add_watch's own form (a watch descriptor, or -1 with
  // errno set). Tests stand in for the kernel's limits with it.
  using AddWatch = std::function<int(int fd, const char* path, std::uint32_t mask)>;

  // At most this many bytes of events are read by one call of Changes(), so a storm of
  // changes never holds the caller up; the rest waits for the next call.
  static constexpr std::size_t kReadPerCall = 16384;

  // Watches the folders `folders` of `root`, given relative to it with "/" between their
  // components; a component "*" stands for every folder there (not through links), and other
  // components match without regard to case, as store paths do. Raises platform::Error
  // ("EWatchError") when inotify cannot be set up or `root` not watched.
  FolderWatch(const std::string& root, const std::vector<std::string>& folders,
              AddWatch add_watch = {});
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Readable when changes are waiting.
  int Descriptor() const { return fd_; }
  // Whether changes are waiting now.
  bool Waiting() const;

  // The changes since the last call, relative to the root with "/" separators, each once, in
  // the order first seen; empty when none:
  // - a file of a watched folder written and closed, created, deleted, renamed to or from, or
  //   its attributes changed: "rooms/A.map";
  // - a watched folder made, moved into place, moved away, removed or replaced: its name and
  //   "/" ("rooms/"), since any of its files may have changed;
  // - "*" when the kernel's queue overflowed and changes were lost (the folders are then
  //   looked at again).
  std::vector<std::string> Changes();

  // A folder that could not be watched, and why.
  struct Unwatched {
    std::string folder;  // relative to the root, with a trailing "/"
    std::string reason;  // "the inotify watch limit (fs.inotify.max_user_watches) is reached"
  };
  // The folders that could not be watched since the last call; each folder is given once in
  // the life of the watch, however often it is tried again.
  std::vector<Unwatched> TakeUnwatched();

 private:
  struct Watched {
    std::string relative;  // "" for the root, else "rooms/", "database/boats/"
    std::vector<std::string> components;
    bool files = false;   // its files are reported
    bool parent = false;  // folders in it are watched
  };

  // Whether the folder is asked for (its files reported); `parent`: folders in it are.
  bool Matches(const std::vector<std::string>& components, bool& parent) const;
  // Whether `name`, `depth` components down, is asked for by name (not by "*").
  bool Named(std::size_t depth, const std::string& name) const;
  // The place of the first pattern that `name`, `depth` components down, matches; -1: none.
  int Rank(std::size_t depth, const std::string& name) const;
  // Watches one folder; true when folders in it are asked for (and it is there). `seen` collects
  // the watch descriptors kept (when given); `required`: a failure raises the error.
  bool WatchOne(const std::vector<std::string>& components, std::unordered_set<int>* seen,
                bool required);
  // Watches the folder and the folders under it that are asked for.
  void Watch(const std::vector<std::string>& components, std::unordered_set<int>* seen,
             bool required = false);
  // Forgets the folder and every watched folder under it.
  void Drop(const std::string& relative);
  // Looks at every folder again (after changes were lost).
  void Resync();
  void Report(const std::string& name);

  int fd_ = -1;
  std::string root_;  // with a trailing "/"
  std::vector<std::vector<std::string>> patterns_;
  AddWatch add_watch_;
  std::unordered_map<int, Watched> watches_;        // by watch descriptor
  std::unordered_map<std::string, int> by_folder_;  // watch descriptor by relative folder
  std::vector<Unwatched> unwatched_;
  std::unordered_set<std::string> unwatched_said_;
  std::vector<std::string> changed_;  // of the current call
  std::unordered_set<std::string> changed_set_;
};

}  // namespace platform
