/*
 * Decides which paths a recording may name, and makes or reads those entries below one folder. A
 * path is split into components and compared, ignoring case, with short fixed lists; a match
 * yields the list's own spelling, and anything else yields nothing, for which there is an error
 * text. The class keeps a descriptor of its folder and walks down from it one component at a time,
 * splitting paths by the same function. Its helpers report failures through errno, which has to
 * survive until the message is built. WriteFile does not create folders, so MakeFolder has to come
 * first.
 */
#include "replay/recorded_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "formats/seleccion.h"
#include "platform/base/error_output.h"
#include "platform/base/windows1252.h"
#include "platform/files/new_file.h"

namespace replay {
namespace {

// The components of a path once its separators, "." and ".." are taken lexically; nothing
// when a ".." climbs above the folder it starts in.
std::optional<std::vector<std::string>> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  // Runs one step past the end, so the end acts as a separator and the last component is taken
  // too.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\' && path[i] != '/') {
      part += path[i];
      continue;
    }
    // "A\..\B" comes to B, while "A\..\..\B" is refused at its second "..", when no component is
    // left to drop.
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      // Empty parts and "." are dropped, so doubled or trailing separators make no difference.
      parts.push_back(part);
    }
    part.clear();
  }
  return parts;
}

// Folds byte by byte, one byte being one letter in Windows-1252, so unequal lengths can't match.
bool SameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (platform::Windows1252ToUpper(a[i]) != platform::Windows1252ToUpper(b[i])) return false;
  return true;
}

// The one of `known` that `path` names, as it is written there.
template <size_t N>
std::optional<std::string> Match(const std::string& path, const char* const (&known)[N]) {
  const auto parts = Components(path);
  // Components discards a leading separator, so an absolute path has to be refused here or "/GAME"
  // would pass for "GAME".
  if (!parts || path.empty() || path[0] == '/' || path[0] == '\\') return std::nullopt;
  for (const char* candidate : known) {
    // Dereferenced unchecked: an entry of a known list must not climb above its start with "..".
    const std::vector<std::string> wanted = *Components(candidate);
    if (wanted.size() != parts->size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < wanted.size(); ++i) same = SameFolded(wanted[i], (*parts)[i]);
    if (same) return std::string(candidate);
  }
  return std::nullopt;
}

// Folders and files are kept in separate lists, so a folder's path is not accepted where a file is
// expected, nor the reverse.
constexpr const char* kFolders[] = {formats::kCarpetaJuego};
constexpr const char* kFiles[] = {formats::kFicheroSeleccion, formats::kFicheroNombre};

// A path as an error quotes it: control bytes shown as \xNN, cut to 40 characters.
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  return "'" + platform::Printable(std::string_view(text).substr(0, kShown)) +
         (text.size() > kShown ? "...'" : "'");
}

template <size_t N>
std::string Listed(const char* const (&known)[N]) {
  std::string out;
  for (const char* k : known) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// O_NOFOLLOW guards only the last component of a name, which is why the walk below passes single
// components. An open interrupted by a signal is tried again.
int OpenAt(int folder, const std::string& name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::optional<std::string> RecordedFolder(const std::string& path) {
  return Match(path, kFolders);
}
std::optional<std::string> RecordedFile(const std::string& path) {
  return Match(path, kFiles);
}

std::string RefusedFolder(const std::string& path) {
  return Quoted(path) + " is not a folder that a session records (" + Listed(kFolders) + ")";
}
std::string RefusedFile(const std::string& path) {
  return Quoted(path) + " is not a file that a session records (" + Listed(kFiles) + ")";
}

Below::Below(const std::string& folder)
    : folder_(folder), handle_(OpenAt(AT_FDCWD, folder, O_RDONLY | O_DIRECTORY)) {
  if (!handle_.Valid())
    throw std::runtime_error("cannot open the folder " + folder + ": " + std::strerror(errno));
}

platform::FileHandle Below::Parent(const std::string& store_path, std::string& name) const {
  std::vector<std::string> parts = Components(store_path).value_or(std::vector<std::string>{});
  if (parts.empty()) throw std::runtime_error("no entry named by " + store_path);
  name = parts.back();
  parts.pop_back();
  // Works on a duplicate, as the caller owns the handle returned and handle_ must stay open for
  // later calls.
  platform::FileHandle at(::fcntl(handle_.Get(), F_DUPFD_CLOEXEC, 0));
  for (const std::string& part : parts) {
    if (!at.Valid()) break;
    const int fd = OpenAt(at.Get(), part, O_RDONLY | O_DIRECTORY);
    // Replacing the handle may change errno, which callers read to learn why the walk stopped.
    const int error = errno;
    at = platform::FileHandle(fd);
    errno = error;
  }
  return at;
}

// Reads errno, so it must be called before anything else can change it.
std::string Below::Failed(const char* what, const std::string& store_path) const {
  return std::string("cannot ") + what + " " + folder_ + "/" + store_path + ": " +
         std::strerror(errno);
}

void Below::MakeFolder(const std::string& store_path) const {
  std::string name;
  const platform::FileHandle parent = Parent(store_path, name);
  // An existing entry is let through here, so making the same folder twice succeeds if the check
  // below accepts it.
  if (!parent.Valid() || (::mkdirat(parent.Get(), name.c_str(), 0755) != 0 && errno != EEXIST))
    throw std::runtime_error(Failed("make", store_path));
  // What had the name already must be a folder itself, not a link to one.
  if (!platform::FileHandle(OpenAt(parent.Get(), name, O_RDONLY | O_DIRECTORY)).Valid())
    throw std::runtime_error(Failed("make", store_path));
}

bool Below::WriteFile(const std::string& store_path, const std::string& bytes) const {
  std::string name;
  const platform::FileHandle parent = Parent(store_path, name);
  // Only a missing folder gives false; another failure, such as a plain file on the way, raises.
  if (!parent.Valid() && errno == ENOENT) return false;
  if (!parent.Valid()) throw std::runtime_error(Failed("write", store_path));
  // O_TRUNC empties an existing file at once, so a write that fails later does not bring back the
  // old bytes.
  platform::FileHandle file(OpenAt(parent.Get(), name, O_WRONLY | O_CREAT | O_TRUNC, 0644));
  // Close is checked too, since some write errors are reported only then.
  if (!file.Valid() || !platform::WriteAll(file.Get(), bytes) || !file.Close())
    throw std::runtime_error(Failed("write", store_path));
  return true;
}

std::optional<std::string> Below::ReadFile(const std::string& store_path) const {
  std::string name;
  const platform::FileHandle parent = Parent(store_path, name);
  if (!parent.Valid()) return std::nullopt;
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open; the fstat check then turns it
  // away.
  platform::FileHandle file(OpenAt(parent.Get(), name, O_RDONLY | O_NONBLOCK));
  struct stat st {};
  if (!file.Valid() || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  // The size just taken caps the read, so a file that keeps growing can't prolong it.
  if (!platform::ReadUpTo(file, bytes, static_cast<size_t>(st.st_size))) return std::nullopt;
  return bytes;
}

}  // namespace replay
