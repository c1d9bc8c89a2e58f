#pragma once
// The folder and files of the program's that a session records (the GAME folder and the two
// selection files), and their making in a replay's scratch folder. A recording is outside
// input: a path it names is taken as the store's path resolver would take it (either
// separator, "." and ".." lexically, letters of any case) and is accepted only when it comes
// to one of those, and the scratch folder is written without following any link in any
// component, so that nothing outside it can be changed.
#include <optional>
#include <string>

#include "platform/files/file_read.h"

namespace replay {

// The store path (as the store writes it, "GAME\\SELECT.DAT") that a recorded folder or file
// path stands for; nothing for any other path.
std::optional<std::string> RecordedFolder(const std::string& path);
std::optional<std::string> RecordedFile(const std::string& path);

// Why a recorded path is refused: "'PATH' is not a folder that a session records (GAME)".
std::string RefusedFolder(const std::string& path);
std::string RefusedFile(const std::string& path);

// Entries made below an open folder, one component at a time, following no link.
class Below {
 public:
  explicit Below(const std::string& folder);  // raises std::runtime_error
  // Makes the folder at a store path (its folders on the way must be there).
  void MakeFolder(const std::string& store_path) const;
  // Writes a file at a store path, in place of what was there. False when a folder on the
  // way is missing; raises std::runtime_error when it cannot be written.
  bool WriteFile(const std::string& store_path, const std::string& bytes) const;
  // The bytes of the regular file at a store path; nothing when there is none.
  std::optional<std::string> ReadFile(const std::string& store_path) const;

 private:
  // The folder holding the last component of the path, and that component; an invalid handle
  // (errno telling why) when a folder on the way is missing or is not a folder.
  platform::FileHandle Parent(const std::string& store_path, std::string& name) const;
  std::string Failed(const char* what, const std::string& store_path) const;

  std::string folder_;
  platform::FileHandle handle_;
};

}  // namespace replay
