#pragma once
// Store paths are written the Windows way ("rooms\" + name + ".map"). The resolver turns them
// into native paths: backslashes become separators, and each component is matched exactly
// first, then case-insensitively (Windows-1252 letters folded), so data copied from a Windows
// disc or an upper-case CD is found.
//
// While an application lives, relative paths resolve against its current folder, and store
// data cannot reach outside the store: a path that begins with the program folder, or a
// relative one, is normalised lexically, and a ".." that would climb above that folder raises
// EPathOutsideStore. A ".." that stays inside works, since a store may share files between
// its folders.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/base/errors.h"

namespace platform {

// "Path outside the store: <path>", naming the store path as it was built.
class EPathOutsideStore : public EInOutError {
 public:
  explicit EPathOutsideStore(const std::string& store_path)
      : EInOutError("Path outside the store: " + store_path) {}
};

// The native path for a store path. Components that do not exist are kept as written (with
// separators converted), so the result can be used to create a file or to report an error.
// Raises EPathOutsideStore as described above.
std::string ResolvePath(const std::string& store_path);

// True when a path relative to a folder (either separator) stays inside it once its "." and
// ".." are taken lexically. For the tools, which check a store without running it.
bool StaysInside(const std::string& relative_path);

// True when the store path names an existing regular file (false for a path outside the
// store).
bool FileExists(const std::string& store_path);
// What tells one version of a regular file from another: where it lives, its size and when
// it was last changed. Equal stamps mean the bytes read before may be used again.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of a file from its status.
FileStamp StampOf(const struct stat& status);
// The stamp of the regular file a store path names; nullopt when there is none (or the path
// leaves the store).
std::optional<FileStamp> StampOf(const std::string& store_path);
// True when the store path names an existing directory.
bool DirectoryExists(const std::string& store_path);

// The folder of the running executable, with a trailing '/'; "./" (the current folder) when the
// program's own file cannot be read (no /proc). The one rule for the program's folder: the
// store is looked for there, the media module beside it.
std::string ExecutableFolder();

}  // namespace platform
