#pragma once
// Opening and reading the files the store reads. A store file may be anything a path can
// name: a FIFO or a device would block the open or never end, so files are opened without
// blocking and kept only when they are regular files.
#include <cstddef>
#include <string>

namespace platform {

// An open file descriptor, closed when it goes out of scope.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded (a late write error shows up here).
  bool Close();

 private:
  int fd_ = -1;
};

// Why a file could not be opened or read.
enum class FileStatus {
  Ok,
  Missing,        // the file does not exist
  FolderMissing,  // a folder on the way does not exist
  NotRegular,     // a folder, FIFO, device or socket
  Denied,         // no permission
  TooLarge,       // over the reader's limit
  ReadError,
};

struct OpenedFile {
  FileHandle handle;
  FileStatus status = FileStatus::Ok;
};

// Opens a native path for reading (or for reading and writing when `writable`) without ever
// blocking, and keeps it only when it is a regular file. Symbolic links are followed.
OpenedFile OpenRegularFile(const std::string& native_path, bool writable = false);

// Reads at most `max_bytes` from an open file into `out` (appending); stops at the end of the
// file. False on a read error.
bool ReadUpTo(const FileHandle& file, std::string& out, size_t max_bytes);

// Reads exactly `size` bytes from an open file into `out`. False on a read error or when the
// file ends first (it was cut while being read).
bool ReadExactly(int fd, unsigned char* out, size_t size);

struct ReadResult {
  FileStatus status = FileStatus::Ok;
  std::string bytes;
};

// The whole content of a regular file of at most `max_bytes` bytes. A larger file (also one
// that grows while it is read) gives TooLarge, without reading more than the limit.
ReadResult ReadRegularFile(const std::string& native_path, size_t max_bytes);

// True when the native path names a regular file that can be opened for reading.
bool IsReadableRegularFile(const std::string& native_path);

}  // namespace platform
