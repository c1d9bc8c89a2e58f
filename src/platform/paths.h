#pragma once
// Store paths are written the Windows way ("rooms\" + name + ".map"). The resolver turns them
// into native paths: backslashes become separators, and each component is matched exactly
// first, then case-insensitively (Windows-1252 letters folded), so data copied from a Windows
// disc or an upper-case CD is found. Relative paths resolve against the current directory.
#include <string>

namespace platform {

// The native path for a store path. Components that do not exist are kept as written (with
// separators converted), so the result can be used to create a file or to report an error.
std::string ResolvePath(const std::string& store_path);

// True when the store path names an existing regular file.
bool FileExists(const std::string& store_path);
// True when the store path names an existing directory.
bool DirectoryExists(const std::string& store_path);

// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();

}  // namespace platform
