#pragma once
// The media module is a file beside the program, and a path there may name anything: a copy
// that was interrupted, a FIFO, a folder. The dynamic loader maps a shared object's segments
// as its program headers place them, and a segment that runs past the end of the file kills
// the process with SIGBUS at its first use; a FIFO makes it wait for a writer. So the file is
// opened without blocking and checked first, and the loader is handed that same open file.
#include <string>

#include "platform/files/file_read.h"

namespace platform {

struct ModuleFile {
  FileHandle handle;    // open for reading when `problem` is empty
  std::string problem;  // why the file cannot be loaded ("not a regular file", ...)
};

// Opens FILE and checks that it is a regular file holding a shared object of this machine
// (ELF class, byte order and machine of the running program) whose program header table, and
// every part of the file a program header names, lies within the file.
ModuleFile OpenModuleFile(const std::string& file);

// The path through which the dynamic loader opens the file behind an open descriptor.
std::string DescriptorPath(const FileHandle& handle);

}  // namespace platform
