#pragma once
// Errors carry the class name and the text of the original GUI library's exceptions, so the
// error boxes read as they always did.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  Error(std::string class_name, const std::string& message)
      : std::runtime_error(message), class_name_(std::move(class_name)) {}
  const std::string& ClassName() const { return class_name_; }
  std::string Message() const { return what(); }

 private:
  std::string class_name_;
};

// Memory ran out: the class and text shown for a std::bad_alloc.
class EOutOfMemory : public Error {
 public:
  static constexpr const char* kName = "EOutOfMemory";
  static constexpr const char* kText = "Out of memory";
  EOutOfMemory() : Error(kName, kText) {}
};

// The class shown for an exception that is none of ours.
inline constexpr const char* kForeignErrorClass = "Exception";

// A file stream (pictures) could not be opened: "Cannot open file <path>".
class EFOpenError : public Error {
 public:
  explicit EFOpenError(const std::string& path)
      : Error("EFOpenError", "Cannot open file " + path) {}
};

// Text-file input/output: "File not found", "Path not found", "Read error"...
class EInOutError : public Error {
 public:
  explicit EInOutError(const std::string& message) : Error("EInOutError", message) {}
};

// "'%s' is not a valid integer value".
class EConvertError : public Error {
 public:
  explicit EConvertError(const std::string& message) : Error("EConvertError", message) {}
};

// "List index out of bounds (%d)".
class EStringListError : public Error {
 public:
  explicit EStringListError(int index)
      : Error("EStringListError", "List index out of bounds (" + std::to_string(index) + ")") {}
};

// A file that exists but is not a picture this loader reads: "Bitmap image is not valid".
class EInvalidGraphic : public Error {
 public:
  explicit EInvalidGraphic(const std::string& message = "Bitmap image is not valid")
      : Error("EInvalidGraphic", message) {}
};

// A picture that declares a size beyond the caps (bitmap.h). The program shows it as any
// invalid picture; the validator names the size.
class EPictureTooLarge : public EInvalidGraphic {
 public:
  EPictureTooLarge(long long width, long long height) : width_(width), height_(height) {}
  long long Width() const { return width_; }
  long long Height() const { return height_; }

 private:
  long long width_;
  long long height_;
};

// A media device that could not open or play a clip.
class EMCIDeviceError : public Error {
 public:
  explicit EMCIDeviceError(const std::string& message) : Error("EMCIDeviceError", message) {}
};

// A file could not be made or replaced: "Cannot create file <path>".
class EFCreateError : public Error {
 public:
  explicit EFCreateError(const std::string& message) : Error("EFCreateError", message) {}
};

// A file stream failed while writing: "Stream write error".
class EWriteError : public Error {
 public:
  explicit EWriteError(const std::string& message) : Error("EWriteError", message) {}
};

// A folder could not be watched for changes.
class EWatchError : public Error {
 public:
  explicit EWatchError(const std::string& message) : Error("EWatchError", message) {}
};

// A clip could not be written (the sample store, the tests).
class EClipWriteError : public Error {
 public:
  explicit EClipWriteError(const std::string& message) : Error("EClipWriteError", message) {}
};

// No display, or a window that cannot be made or drawn in.
class EDisplayError : public Error {
 public:
  explicit EDisplayError(const std::string& message) : Error("EDisplayError", message) {}
};

}  // namespace platform
