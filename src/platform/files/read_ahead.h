#pragma once
// Picture files read ahead on a thread of their own. A program that knows which pictures it
// will load first starts reading them before it sets up its window, which keeps it waiting
// for the window system for tens of milliseconds while the second core has little to do.
//
// A load takes the bytes read ahead only when the file it opened is still the one that was
// read (the same device, inode, size and modification and change times); anything else is
// read as usual, so what a load gives or raises never changes.
#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ReadAhead {
  std::unique_ptr<unsigned char[]> bytes;
  std::size_t size = 0;
};

// Starts reading the regular files among `native_paths` of at most `max_bytes` each, in
// order, up to 16 MiB in all. What an earlier call read and nothing took is dropped.
void ReadFilesAhead(std::vector<std::string> native_paths, std::size_t max_bytes);

// The bytes of the file at `native` read ahead, when `opened` (the status of the file as the
// caller opened it) matches the file that was read. Waits for the reading to end. Each file is
// taken at most once.
std::optional<ReadAhead> TakeReadAhead(const std::string& native, const struct stat& opened);

// Drops whatever was read ahead and not taken (waiting for the reading to end).
void DropReadAhead();

}  // namespace platform
