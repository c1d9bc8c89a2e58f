#pragma once
// Line-by-line reading of the store's text files with the original rules: a line ends at a
// carriage return (a line feed right after it belongs to the line end; a line feed alone does
// not end a line); the file ends at its physical end or at a byte 26 (Ctrl+Z).
#include <string>
#include <vector>

namespace platform {

class TextFile {
 public:
  // The largest file read: a store's text files are a few kilobytes, and a link to an endless
  // device must not be read whole.
  static constexpr size_t kMaxBytes = 16u * 1024 * 1024;

  // Opens and reads the whole file. Raises EInOutError: "File not found" when the file does
  // not exist or is not a regular file (a FIFO or a device), "Path not found" when a folder on
  // the way does not exist, "Access denied" when it is a folder or cannot be read, and
  // "File too large (over 16 MiB)" past kMaxBytes.
  explicit TextFile(const std::string& store_path);

  bool Eof() const { return pos_ >= data_.size(); }
  // The next line without its line end. At the end of the file, an empty line.
  std::string ReadLine();

 private:
  std::string data_;  // up to the first byte 26
  size_t pos_ = 0;
};

}  // namespace platform
