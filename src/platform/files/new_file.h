#pragma once
// Output files that a program makes for its user (screenshots, replays, contact sheets): always
// a new file of our own, never a write through a link or into a file someone placed there.
#include <string>
#include <string_view>

#include "platform/files/file_read.h"

namespace platform {

// Creates `path` as a new regular file (0644 less the umask), with O_EXCL and O_NOFOLLOW.
// With `replace`, an entry already there is removed first (a link itself, never its target);
// without it, an existing name fails with errno EEXIST. An invalid handle on failure (errno
// tells why).
FileHandle CreateNewFile(const std::string& path, bool replace);

// Writes all of `bytes`, going on after interrupted and short writes. False on failure.
bool WriteAll(int fd, std::string_view bytes);

// Writes `bytes` as a new file in place of anything named `path`. Raises EInOutError
// ("Cannot write <path>") on failure, and then removes what it made, so that a full disk
// leaves no short file behind.
void WriteNewFile(const std::string& path, std::string_view bytes);

}  // namespace platform
