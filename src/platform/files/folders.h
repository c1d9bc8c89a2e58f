#pragma once
// The two folders store paths resolve against: the program folder (where the store's data
// lives) and the current folder (relative names such as the font files). The application
// object holds them while it lives; a tool that reads a store without an application holds
// them with a FolderScope. With neither, paths are taken as they are written.
#include <string>

namespace platform {

struct Folders {
  std::string program;  // empty: the running executable's folder
  std::string current;  // empty: the process's own current directory
};

// The folders in force, or nullptr when nothing holds them.
const Folders* ActiveFolders();

// Holds a set of folders for its lifetime (the previous set comes back afterwards).
class FolderScope {
 public:
  explicit FolderScope(Folders folders = {});
  ~FolderScope();
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

  Folders& Get() { return folders_; }
  const Folders& Get() const { return folders_; }

 private:
  Folders folders_;
  FolderScope* previous_;
};

}  // namespace platform
