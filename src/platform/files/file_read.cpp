#include "platform/files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileHandle::Close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

namespace {

FileStatus StatusOfOpenError(int error, const std::string& native_path) {
  switch (error) {
    case ENOTDIR:
      return FileStatus::FolderMissing;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return FileStatus::Denied;
    case EISDIR:
    case ENXIO:  // a FIFO with no reader, opened for writing; a device without its driver
    case ENODEV:
      return FileStatus::NotRegular;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
    case EIO:
      return FileStatus::ReadError;
    default: {
      // Missing, or a name no file can have (too long, a loop of links): a missing folder on
      // the way is told apart from a missing file.
      const size_t slash = native_path.rfind('/');
      const std::string folder =
          slash == std::string::npos ? "." : native_path.substr(0, slash + 1);
      struct stat st {};
      if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FileStatus::FolderMissing;
      return FileStatus::Missing;
    }
  }
}

}  // namespace

OpenedFile OpenRegularFile(const std::string& native_path, bool writable) {
  OpenedFile result;
  if (native_path.empty()) {
    result.status = FileStatus::Missing;
    return result;
  }
  // O_NONBLOCK: opening a FIFO waits for a writer, and some devices wait too.
  const int flags = (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd;
  do {
    fd = ::open(native_path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.status = StatusOfOpenError(errno, native_path);
    return result;
  }
  FileHandle handle(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.status = FileStatus::ReadError;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = FileStatus::NotRegular;
    return result;
  }
  // Reads of a regular file never block; the flag only matters to special files.
  const int status_flags = ::fcntl(fd, F_GETFL);
  if (status_flags >= 0) ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
  result.handle = std::move(handle);
  return result;
}

bool ReadUpTo(const FileHandle& file, std::string& out, size_t max_bytes) {
  constexpr size_t kChunk = 64 * 1024;
  size_t left = max_bytes;
  while (left > 0) {
    const size_t before = out.size();
    const size_t want = std::min(left, kChunk);
    out.resize(before + want);
    const ssize_t got = ::read(file.Get(), out.data() + before, want);
    if (got < 0) {
      out.resize(before);
      if (errno == EINTR) continue;
      return false;
    }
    out.resize(before + static_cast<size_t>(got));
    if (got == 0) break;
    left -= static_cast<size_t>(got);
  }
  return true;
}

bool ReadExactly(int fd, unsigned char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

ReadResult ReadRegularFile(const std::string& native_path, size_t max_bytes) {
  ReadResult result;
  OpenedFile file = OpenRegularFile(native_path);
  if (file.status != FileStatus::Ok) {
    result.status = file.status;
    return result;
  }
  struct stat st {};
  if (::fstat(file.handle.Get(), &st) == 0 && st.st_size > 0 &&
      static_cast<unsigned long long>(st.st_size) > max_bytes) {
    result.status = FileStatus::TooLarge;
    return result;
  }
  if (st.st_size > 0) result.bytes.reserve(static_cast<size_t>(st.st_size));
  // One byte past the limit tells a file at the limit from a larger one (the size given by
  // fstat may be wrong: a file that grows, or one of /proc).
  const size_t limit = max_bytes == static_cast<size_t>(-1) ? max_bytes : max_bytes + 1;
  if (!ReadUpTo(file.handle, result.bytes, limit)) {
    result.status = FileStatus::ReadError;
    result.bytes.clear();
    return result;
  }
  if (result.bytes.size() > max_bytes) {
    result.status = FileStatus::TooLarge;
    result.bytes.clear();
  }
  return result;
}

bool IsReadableRegularFile(const std::string& native_path) {
  return OpenRegularFile(native_path).status == FileStatus::Ok;
}

}  // namespace platform
