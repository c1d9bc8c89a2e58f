/*
 * Creates output files exclusively and writes them whole through raw descriptors. WriteNewFile
 * chains the removal, the exclusive open, the write loop and the close, and turns a failure in
 * them into one exception.
 */
#include "platform/files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/errors.h"

namespace platform {

FileHandle CreateNewFile(const std::string& path, bool replace) {
  if (replace && ::unlink(path.c_str()) != 0 && errno != ENOENT) return FileHandle();
  int fd;
  do {
    fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return FileHandle(fd);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A return of zero counts as failure, since retrying it could loop forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void WriteNewFile(const std::string& path, std::string_view bytes) {
  FileHandle file = CreateNewFile(path, true);
  if (!file.Valid()) throw EInOutError("Cannot write " + path);
  // Close is checked too, because a delayed write error may surface only there.
  if (!WriteAll(file.Get(), bytes) || !file.Close()) {
    file.Close();
    ::unlink(path.c_str());
    throw EInOutError("Cannot write " + path);
  }
}

}  // namespace platform
