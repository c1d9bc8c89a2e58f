/*
 * Reads a whole text file in the constructor, turning each failed read into an EInOutError, and
 * keeps the bytes before the first byte 26. ReadLine then cuts lines from them at pos_, which only
 * moves forward.
 */
#include "platform/files/text_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/files/file_read.h"
#include "platform/files/paths.h"

namespace platform {

TextFile::TextFile(const std::string& store_path) {
  const std::string native = ResolvePath(store_path);
  ReadResult file = ReadRegularFile(native, kMaxBytes);
  switch (file.status) {
    case FileStatus::Ok:
      break;
    case FileStatus::Missing:
      throw EInOutError("File not found");
    case FileStatus::FolderMissing:
      throw EInOutError("Path not found");
    case FileStatus::NotRegular: {
      // A folder is refused as Windows refuses it; anything else that is not a plain file
      // counts as missing.
      struct stat st {};
      // The read status does not tell a folder from a FIFO or a device, so the path is examined
      // again to choose the message.
      if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw EInOutError("Access denied");
      }
      throw EInOutError("File not found");
    }
    case FileStatus::Denied:
      throw EInOutError("Access denied");
    case FileStatus::TooLarge:
      throw EInOutError("File too large (over 16 MiB)");
    case FileStatus::ReadError:
      throw EInOutError("Read error");
  }
  data_ = std::move(file.bytes);
  const size_t end = data_.find('\x1A');
  if (end != std::string::npos) data_.resize(end);
}

std::string TextFile::ReadLine() {
  const size_t cr = data_.find('\r', pos_);
  if (cr == std::string::npos) {
    // Without another carriage return the rest is the last line, even if it holds line feeds.
    std::string line = data_.substr(std::min(pos_, data_.size()));
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, cr - pos_);
  pos_ = cr + 1;
  // For "a\r\nb", cr is 1 and pos_ goes to 2, then to 3.
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

}  // namespace platform
