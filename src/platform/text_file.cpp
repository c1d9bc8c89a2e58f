/*
 * The constructor finds the native path, sorts failures into separate error texts and loads the
 * whole file into data_. ReadLine then moves pos_ through that memory, so no read error can occur
 * after construction.
 */
#include "platform/text_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

TextFile::TextFile(const std::string& store_path) {
  const std::string native = ResolvePath(store_path);
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0) {
    // A missing folder on the way is reported differently from a missing file.
    const size_t slash = native.rfind('/');
    // A bare name has the folder ".". An empty native path gets it too and so normally ends in
    // "File not found".
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
      throw EInOutError("Path not found");
    }
    throw EInOutError("File not found");
  }
  if (S_ISDIR(st.st_mode)) throw EInOutError("Access denied");
  std::ifstream in(native, std::ios::binary);
  if (!in) throw EInOutError("Access denied");
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw EInOutError("Read error");
  const size_t end = data_.find('\x1A');
  if (end != std::string::npos) data_.resize(end);
}

std::string TextFile::ReadLine() {
  const size_t cr = data_.find('\r', pos_);
  if (cr == std::string::npos) {
    // The last line may lack its carriage return. "A\rB" gives "A", then "B", while "A\r" gives
    // only "A", because pos_ already equals the size.
    std::string line = data_.substr(std::min(pos_, data_.size()));
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, cr - pos_);
  pos_ = cr + 1;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

}  // namespace platform
