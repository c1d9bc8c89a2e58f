#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/file_read.h"
#include "platform/files/new_file.h"
#include "platform/files/paths.h"

namespace platform {
namespace {

[[noreturn]] void CannotCreate(const std::string& store_path) {
  throw EFCreateError("Cannot create file " + store_path);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (the path itself when it is not a link). False
// for a loop or an unreadable link.
bool FinalTarget(std::string path, std::string& target) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) return false;
    const std::string link(buffer.data(), static_cast<size_t>(n));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  return false;
}

// The real path of a folder (links, "." and ".." resolved); empty when it cannot be found.
std::string RealFolder(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool Within(const std::string& real, const std::string& root) {
  if (root == "/") return true;
  return real.compare(0, root.size(), root) == 0 &&
         (real.size() == root.size() || real[root.size()] == '/');
}

// The name of a temporary file MakeTemporary made for `name`: "." name "." hex digits ".tmp".
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  const std::string head = "." + name + ".";
  const std::string tail = ".tmp";
  if (entry.size() <= head.size() + tail.size() || entry.compare(0, head.size(), head) != 0 ||
      entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  for (size_t i = head.size(); i < entry.size() - tail.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Temporary files of `target` that a run ended by SIGKILL or a power cut left behind. Only
// regular files (a link of that name is left, and never followed), and only ones untouched
// for a while, so that a save another run is making at this moment is not disturbed.
void RemoveStaleTemporaries(const std::string& target) {
  constexpr time_t kStaleSeconds = 60;
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* dir = ::fdopendir(folder);
  if (!dir) {
    ::close(folder);
    return;
  }
  const std::string name = NameOf(target);
  const time_t now = std::time(nullptr);
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, name)) continue;
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_mtime + kStaleSeconds < now)
      stale.push_back(entry->d_name);
  }
  for (const std::string& entry : stale) ::unlinkat(folder, entry.c_str(), 0);
  ::closedir(dir);  // closes `folder` too
}

// A new, empty file beside `target` with a name no one else uses. The mode is applied by the
// kernel with the process's umask, so the umask is never changed.
FileHandle MakeTemporary(const std::string& target, mode_t mode, std::string& name, int& error) {
  static std::atomic<unsigned> counter{0};  // the emergency save runs on a thread of its own
  const auto now =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%x%llx.tmp",
                  counter.fetch_add(1) + 1 + 0x10000u * ::getpid(), (now >> 4) & 0xFFFFFFull);
    name = FolderOf(target) + "/." + NameOf(target) + suffix;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return FileHandle(fd);
    if (errno != EEXIST) {
      error = errno;
      return FileHandle();
    }
  }
  error = EEXIST;
  return FileHandle();
}

// The original's way: the file itself is overwritten and cut to the new length.
bool WriteInPlace(const FileHandle& file, std::string_view bytes) {
  return ::lseek(file.Get(), 0, SEEK_SET) == 0 && WriteAll(file.Get(), bytes) &&
         ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.Get()) == 0;
}

// Whether the file already holds exactly `bytes`.
bool Holds(const std::string& path, off_t size, std::string_view bytes) {
  if (size != static_cast<off_t>(bytes.size())) return false;
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) return false;
  std::string now;
  return ReadUpTo(file, now, bytes.size() + 1) && now == bytes;
}

void SyncFolder(const std::string& folder) {
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) ::fsync(dir.Get());  // the rename itself reaches the disk
}

// `native` is the file's resolved path; `store_path` names it in errors.
void Replace(const std::string& native, const std::string& store_path,
             const std::function<std::string()>& contents, const std::string& inside) {
  std::string target;
  if (!FinalTarget(native, target)) CannotCreate(store_path);
  if (!inside.empty()) {
    // Something that is not a regular file is refused below as ever, whatever its place.
    struct stat kind {};
    if (::stat(target.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode)) CannotCreate(store_path);
    // Where the file really is: a link planted in the store must not make it write a file of
    // the player's elsewhere.
    const std::string root = RealFolder(inside);
    const std::string where = RealFolder(FolderOf(target));
    if (root.empty() || where.empty()) CannotCreate(store_path);
    if (!Within(where, root))
      throw ELinkOutsideFolder(store_path, where + "/" + NameOf(target), root);
  }
  RemoveStaleTemporaries(target);

  // The file as it is: it must be a regular file that this process may write.
  FileHandle existing;
  mode_t mode = 0644;
  struct stat before {};
  if (::stat(target.c_str(), &before) == 0) {
    if (!S_ISREG(before.st_mode)) CannotCreate(store_path);
    int fd;
    do {
      // Not through a link put in its place since it was looked at.
      fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    existing = FileHandle(fd);
    struct stat opened {};
    if (!existing.Valid() || ::fstat(existing.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
      CannotCreate(store_path);
    }
    mode = opened.st_mode & 0775;  // never more than before, never writable by everyone
    before = opened;
  } else if (errno != ENOENT) {
    CannotCreate(store_path);
  }

  const bool had_file = existing.Valid();
  // A writable file that already holds the new content and needs no narrower mode is left as
  // it is: the store saves the same selections at every start, and rewriting them would only
  // cost two flushes to the disk.
  std::optional<std::string> made;
  if (had_file) {
    made = contents();
    if ((before.st_mode & 07777) == mode && Holds(target, before.st_size, *made)) return;
  }
  std::string temporary;
  int error = 0;
  FileHandle file = MakeTemporary(target, had_file ? 0600 : 0644, temporary, error);
  if (!file.Valid()) {
    // A write-protected folder with a writable file in it: overwrite the file itself.
    const bool folder_locked = error == EACCES || error == EPERM || error == EROFS;
    if (!had_file || !folder_locked) CannotCreate(store_path);
    const int flags = ::fcntl(existing.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(existing.Get(), F_SETFL, flags & ~O_NONBLOCK);
    if (mode != (before.st_mode & 0777)) ::fchmod(existing.Get(), mode);  // when we own it
    if (!WriteInPlace(existing, *made) || !existing.Close()) CannotCreate(store_path);
    return;
  }
  existing.Close();

  const std::string bytes = made ? std::move(*made) : contents();
  // The new file keeps the old one's owner where the system lets this process give it (a save
  // rewritten by root stays the player's), then gets its mode.
  if (had_file && (before.st_uid != ::geteuid() || before.st_gid != ::getegid())) {
    [[maybe_unused]] const int ignored = ::fchown(file.Get(), before.st_uid, before.st_gid);
  }
  const bool written = (!had_file || ::fchmod(file.Get(), mode) == 0) &&
                       WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    file.Close();
    ::unlink(temporary.c_str());
    CannotCreate(store_path);
  }
  SyncFolder(FolderOf(target));
}

}  // namespace

void ReplaceFile(const std::string& store_path, std::string_view bytes, const std::string& inside) {
  ReplaceFile(
      store_path, [bytes] { return std::string(bytes); }, inside);
}

void ReplaceFile(const std::string& store_path, const std::function<std::string()>& contents,
                 const std::string& inside) {
  Replace(ResolvePath(store_path), store_path, contents, inside);
}

void ReplaceResolvedFile(const std::string& native_path,
                         const std::function<std::string()>& contents, const std::string& inside) {
  Replace(native_path, native_path, contents, inside);
}

}  // namespace platform
