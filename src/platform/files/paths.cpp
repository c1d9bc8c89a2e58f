#include "platform/files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/trace.h"
#include "platform/base/windows1252.h"
#include "platform/files/folders.h"

namespace platform {

namespace {

// A directory entry's name as Windows-1252 bytes: names stored as UTF-8 are decoded when
// every character has a Windows-1252 byte; any other name is taken byte for byte.
std::string AsCp1252(const std::string& name) {
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return name;
  auto decoded = Utf8ToWindows1252Exactly(name);
  return decoded ? *decoded : name;
}

bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Windows1252ToUpper(a[i]) != Windows1252ToUpper(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

struct DirClose {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The entry of folder whose name matches component case-insensitively; the first in byte
// order when several do, so the choice does not depend on the file system's order.
bool FindFolded(const std::string& folder, const std::string& component, std::string& found) {
  std::unique_ptr<DIR, DirClose> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return false;
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (SameFolded(AsCp1252(name), AsCp1252(component))) matches.push_back(name);
  }
  if (matches.empty()) return false;
  found = *std::min_element(matches.begin(), matches.end());
  return true;
}

// The rest of a path after a folder it starts in, with "." and ".." taken lexically and empty
// components dropped (a trailing separator is kept). False when a ".." climbs above the folder.
bool NormaliseBelow(const std::string& rest, std::string& out) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= rest.size()) {
    size_t slash = rest.find('/', pos);
    if (slash == std::string::npos) slash = rest.size();
    const std::string component = rest.substr(pos, slash - pos);
    if (component == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!component.empty() && component != ".") {
      parts.push_back(component);
    }
    pos = slash + 1;
  }
  out.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  if (!out.empty() && !rest.empty() && rest.back() == '/') out += '/';
  return true;
}

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The path with store data confined to the store (see the header). `path` has '/' separators.
std::string Confine(const std::string& path, const std::string& store_path) {
  const Folders* folders = ActiveFolders();
  if (!folders) return path;
  std::string folder =
      WithSlashes(folders->program.empty() ? ExecutableFolder() : folders->program);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string base;
  std::string rest;
  if (!folder.empty() && path.compare(0, folder.size(), folder) == 0) {
    base = folder;
    rest = path.substr(folder.size());
  } else if (path[0] != '/') {
    base = WithSlashes(folders->current);
    if (!base.empty() && base.back() != '/') base += '/';
    rest = path;
  } else {
    return path;  // an absolute path of the program's own choosing
  }
  std::string normal;
  if (!NormaliseBelow(rest, normal)) throw EPathOutsideStore(store_path);
  if (base.empty() && normal.empty()) return ".";
  return base + normal;
}

bool StatIs(const std::string& store_path, mode_t kind) {
  std::string native;
  try {
    native = ResolvePath(store_path);
  } catch (const EPathOutsideStore&) {
    return false;
  }
  struct stat st {};
  return !native.empty() && ::stat(native.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

std::string ResolvePath(const std::string& store_path) {
  if (store_path.empty()) return store_path;
  const std::string path = Confine(WithSlashes(store_path), store_path);

  std::string result = path[0] == '/' ? "/" : "";
  size_t pos = path[0] == '/' ? 1 : 0;
  bool matching = true;  // once a component is missing, the rest is kept as written
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string component = path.substr(pos, slash - pos);
    const bool last = slash == path.size();
    if (!component.empty()) {
      std::string name = component;
      if (matching && component != "." && component != ".." && !Exists(result + component)) {
        std::string found;
        if (FindFolded(result, component, found)) {
          name = found;
        } else {
          matching = false;
        }
      }
      result += name;
      if (!last) result += '/';
    } else if (!last && !result.empty() && result.back() != '/') {
      result += '/';
    }
    pos = slash + 1;
  }
  BRINDOCK_TRACE(trace::kFiles, store_path + " -> " + result);
  return result;
}

bool StaysInside(const std::string& relative_path) {
  std::string ignored;
  return NormaliseBelow(WithSlashes(relative_path), ignored);
}

bool FileExists(const std::string& store_path) {
  return StatIs(store_path, S_IFREG);
}

std::optional<FileStamp> StampOf(const std::string& store_path) {
  std::string native;
  try {
    native = ResolvePath(store_path);
  } catch (const EPathOutsideStore&) {
    return std::nullopt;
  }
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return StampOf(st);
}

FileStamp StampOf(const struct stat& st) {
  constexpr long long kNs = 1'000'000'000LL;
  return FileStamp{static_cast<unsigned long long>(st.st_dev),
                   static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
                   static_cast<long long>(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

bool DirectoryExists(const std::string& store_path) {
  return StatIs(store_path, S_IFDIR);
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  std::string exe(buffer.data(), static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "./";
  return exe.substr(0, slash + 1);
}

}  // namespace platform
