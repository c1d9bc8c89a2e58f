#pragma once
// Line-by-line reading of the store's text files with the original rules: a line ends at a
// carriage return (a line feed right after it belongs to the line end; a line feed alone does
// not end a line); the file ends at its physical end or at a byte 26 (Ctrl+Z).
#include <string>
#include <vector>

namespace platform {

class TextFile {
 public:
  // Opens and reads the whole file. Raises EInOutError: "File not found" when the file does
  // not exist, "Path not found" when a folder on the way does not exist, "Access denied" when
  // it cannot be read.
  explicit TextFile(const std::string& store_path);

  bool Eof() const { return pos_ >= data_.size(); }
  // The next line without its line end. At the end of the file, an empty line.
  std::string ReadLine();

 private:
  std::string data_;  // up to the first byte 26
  size_t pos_ = 0;
};

}  // namespace platform
