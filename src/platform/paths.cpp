#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/trace.h"

namespace platform {

namespace {

// Windows-1252 code points of bytes 0x80-0x9F (0 where the code page has no character).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Upper-case form of a Windows-1252 byte: ASCII letters, the Latin-1 accented letters
// (but not the division sign) and the four letters of 0x80-0x9F that have a case pair.
unsigned char FoldByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
    default:
      return c;
  }
}

// A directory entry's name as Windows-1252 bytes: names stored as UTF-8 are decoded when
// every character has a Windows-1252 byte; any other name is taken byte for byte.
std::string AsCp1252(const std::string& name) {
  std::string out;
  bool has_high = false;
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    has_high = true;
    char32_t cp = 0;
    int len = 0;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else {
      return name;
    }
    if (i + len > name.size()) return name;
    for (int k = 1; k < len; ++k) {
      const auto cont = static_cast<unsigned char>(name[i + k]);
      if ((cont & 0xC0) != 0x80) return name;
      cp = (cp << 6) | (cont & 0x3F);
    }
    i += len;
    if (cp >= 0xA0 && cp <= 0xFF) {
      out += static_cast<char>(cp);
      continue;
    }
    const auto* hit = std::find(std::begin(kCp1252High), std::end(kCp1252High), cp);
    if (cp == 0 || hit == std::end(kCp1252High)) return name;
    out += static_cast<char>(0x80 + (hit - std::begin(kCp1252High)));
  }
  return has_high ? out : name;
}

bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldByte(static_cast<unsigned char>(a[i])) != FoldByte(static_cast<unsigned char>(b[i]))) {
      return false;
    }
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

bool StatIs(const std::string& store_path, mode_t kind) {
  const std::string native = ResolvePath(store_path);
  struct stat st {};
  return !native.empty() && ::stat(native.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

std::string ResolvePath(const std::string& store_path) {
  std::string path = store_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return path;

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
  BRINDOCK_TRACE(kFiles, store_path + " -> " + result);
  return result;
}

bool FileExists(const std::string& store_path) {
  return StatIs(store_path, S_IFREG);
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
