#include "platform/files/file_watch.h"

#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/windows1252.h"

namespace platform {
namespace {

// A file written in a loop gives one IN_CLOSE_WRITE per write, and equal events in a row are
// merged by the kernel while unread; IN_MODIFY would come between them and defeat that.
constexpr std::uint32_t kFileEvents =
    IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB;
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

std::string Reason(int error) {
  // ENOSPC here is the per-user limit on watches, not a full disk.
  if (error == ENOSPC) return "the inotify watch limit (fs.inotify.max_user_watches) is reached";
  if (error == EMFILE)
    return "the inotify instance limit (fs.inotify.max_user_instances) is reached";
  return std::strerror(error);
}

[[noreturn]] void Fail(const std::string& folder, int error) {
  throw EWatchError("cannot watch " + folder + ": " + Reason(error));
}

bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Windows1252ToUpper(a[i]) != Windows1252ToUpper(b[i])) return false;
  return true;
}

std::vector<std::string> Split(const std::string& folder) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= folder.size()) {
    size_t slash = folder.find('/', at);
    if (slash == std::string::npos) slash = folder.size();
    if (slash > at) parts.push_back(folder.substr(at, slash - at));
    at = slash + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& components) {
  std::string relative;
  for (const std::string& c : components) relative += c + "/";
  return relative;
}

struct DirClose {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

FolderWatch::FolderWatch(const std::string& root, const std::vector<std::string>& folders,
                         AddWatch add_watch)
    : root_(root.empty() || root.back() == '/' ? root : root + "/"),
      add_watch_(add_watch ? std::move(add_watch)
                           : AddWatch([](int fd, const char* p, std::uint32_t m) {
                               return inotify_add_watch(fd, p, m);
                             })) {
  for (const std::string& f : folders) patterns_.push_back(Split(f));
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) Fail(root, errno);
  try {
    Watch({}, nullptr, true);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::Waiting() const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

bool FolderWatch::Matches(const std::vector<std::string>& components, bool& parent) const {
  bool files = false;
  parent = false;
  for (const std::vector<std::string>& pattern : patterns_) {
    if (pattern.size() < components.size()) continue;
    bool same = true;
    for (size_t i = 0; i < components.size() && same; ++i)
      same = pattern[i] == "*" || SameFolded(pattern[i], components[i]);
    if (!same) continue;
    if (pattern.size() == components.size())
      files = true;
    else
      parent = true;
  }
  return files;
}

bool FolderWatch::Named(size_t depth, const std::string& name) const {
  for (const std::vector<std::string>& pattern : patterns_)
    if (pattern.size() > depth && pattern[depth] != "*" && SameFolded(pattern[depth], name))
      return true;
  return false;
}

int FolderWatch::Rank(std::size_t depth, const std::string& name) const {
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (patterns_[i].size() > depth &&
        (patterns_[i][depth] == "*" || SameFolded(patterns_[i][depth], name)))
      return static_cast<int>(i);
  return -1;
}

bool FolderWatch::WatchOne(const std::vector<std::string>& components,
                           std::unordered_set<int>* seen, bool required) {
  bool parent = false;
  const bool files = Matches(components, parent);
  if (!files && !parent) return false;
  const std::string relative = Join(components);
  const std::string path = root_ + relative;
  std::uint32_t mask = IN_ONLYDIR | IN_MASK_ADD;
  if (files) mask |= kFileEvents;
  if (parent) mask |= kFolderEvents;
  if (!components.empty()) mask |= IN_MOVE_SELF | IN_DELETE_SELF;
  const int wd = add_watch_(fd_, path.c_str(), mask);
  if (wd < 0) {
    const int error = errno;
    if (required) Fail(root_, error);
    if (components.empty()) return false;  // the root stays watched as it was
    Drop(relative);  // whatever was watched under this name is not what is there now
    // Gone again already, or not a folder: nothing to watch, nothing to say.
    if (error == ENOENT || error == ENOTDIR) return false;
    if (unwatched_said_.insert(relative).second) unwatched_.push_back({relative, Reason(error)});
    return parent;  // the folders in it are tried too, and named when left out
  }
  const auto old = by_folder_.find(relative);
  if (old != by_folder_.end() && old->second != wd) Drop(relative);  // replaced by another
  if (!watches_.count(wd)) {  // one folder reached by two names keeps the first
    watches_[wd] = Watched{relative, components, files, parent};
    by_folder_[relative] = wd;
  }
  if (seen) seen->insert(wd);
  return parent;
}

void FolderWatch::Watch(const std::vector<std::string>& start, std::unordered_set<int>* seen,
                        bool required) {
  // Level by level, and in each level in the order the folders were asked for, so that a
  // watch limit leaves out the last asked for and the deepest.
  std::deque<std::vector<std::string>> queue{start};
  for (bool first = true; !queue.empty(); first = false) {
    const std::vector<std::string> components = std::move(queue.front());
    queue.pop_front();
    if (!WatchOne(components, seen, first && required)) continue;
    const std::string path = root_ + Join(components);
    std::vector<std::pair<int, std::string>> children;  // rank, name
    {
      std::unique_ptr<DIR, DirClose> dir(::opendir(path.c_str()));
      if (!dir) continue;
      while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." ||
            (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN))
          continue;
        const int rank = Rank(components.size(), name);
        if (rank >= 0) children.emplace_back(rank, name);
      }
    }
    std::sort(children.begin(), children.end());
    for (const auto& [rank, name] : children) {
      // "*" does not go through links; a folder asked for by name does, as store paths do.
      struct stat st {};
      if (::lstat((path + name).c_str(), &st) != 0) continue;
      if (S_ISLNK(st.st_mode) ? !Named(components.size(), name) : !S_ISDIR(st.st_mode)) continue;
      std::vector<std::string> child = components;
      child.push_back(name);
      queue.push_back(std::move(child));
    }
  }
}

void FolderWatch::Drop(const std::string& relative) {
  std::vector<std::string> gone;
  for (const auto& [folder, wd] : by_folder_)
    if (folder.compare(0, relative.size(), relative) == 0) gone.push_back(folder);
  for (const std::string& folder : gone) {
    const int wd = by_folder_[folder];
    ::inotify_rm_watch(fd_, wd);  // fails harmlessly when the kernel dropped it already
    watches_.erase(wd);
    by_folder_.erase(folder);
  }
}

void FolderWatch::Resync() {
  std::unordered_set<int> seen;
  Watch({}, &seen);
  std::vector<std::string> gone;
  for (const auto& [folder, wd] : by_folder_)
    if (!seen.count(wd)) gone.push_back(folder);
  for (const std::string& folder : gone)
    if (by_folder_.count(folder)) Drop(folder);
}

void FolderWatch::Report(const std::string& name) {
  if (changed_set_.insert(name).second) changed_.push_back(name);
}

std::vector<std::string> FolderWatch::Changes() {
  changed_.clear();
  changed_set_.clear();
  alignas(inotify_event) char buffer[kReadPerCall];
  ssize_t n;
  do {
    n = ::read(fd_, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  for (ssize_t at = 0; at < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    if (e->mask & IN_Q_OVERFLOW) {
      Report("*");
      Resync();  // folders made or moved may be among what was lost
      continue;
    }
    const auto w = watches_.find(e->wd);
    if (w == watches_.end()) continue;  // a watch dropped since
    // Copied: watching a folder below may rehash the table.
    const std::string relative = w->second.relative;
    const std::vector<std::string> components = w->second.components;
    const bool files = w->second.files, parent = w->second.parent;
    if (e->mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED)) {
      // Moved away or removed: what is there now (if anything) comes with its parent's event.
      Drop(relative);
      if (!relative.empty()) Report(relative);
      continue;
    }
    if (e->len == 0) continue;
    const std::string name = e->name;
    if (parent) {
      std::vector<std::string> child = components;
      child.push_back(name);
      bool child_parent = false;
      const bool wanted = Matches(child, child_parent) || child_parent;
      const std::string folder = relative + name + "/";
      if (wanted && (e->mask & (IN_MOVED_FROM | IN_DELETE)) && by_folder_.count(folder)) {
        Drop(folder);
        Report(folder);
      } else if (wanted && (e->mask & (IN_CREATE | IN_MOVED_TO))) {
        // A link is followed when the folder is asked for by name (Watch decides).
        if (e->mask & IN_ISDIR) {
          Watch(child, nullptr);
          Report(folder);
        } else if (Named(components.size(), name)) {  // a link, or a file
          Watch(child, nullptr);
          if (by_folder_.count(folder)) Report(folder);
        }
      }
    }
    if (files && !(e->mask & IN_ISDIR)) Report(relative + name);
  }
  changed_set_.clear();
  return std::exchange(changed_, {});
}

std::vector<FolderWatch::Unwatched> FolderWatch::TakeUnwatched() {
  return std::exchange(unwatched_, {});
}

}  // namespace platform
