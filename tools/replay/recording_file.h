#pragma once
// Reading a recording to replay. The file named may be anything: a device that never ends, a
// FIFO without a writer, a file of any size or a line without an end. Only a regular file is
// read (opened without blocking), within caps on its size and on its lines, and only the folder
// and files a session records may be named in it (see recorded_paths.h).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/window/record.h"

namespace replay {

// Far more than any session records (an hour of pointer moves is a few MiB).
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{64} << 20;
// The longest line is a selection file's bytes in hexadecimal.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// The recording, its folder and file paths as the store writes them ("GAME\\SELECT.DAT").
// Raises platform::RecordingError: "cannot open FILE", "not a regular file", "larger than
// 64 MiB ...", "line N: longer than 1 MiB", the reader's own "line N: ..." errors, and
// "line N: 'PATH' is not a file that a session records ...".
platform::Recording ReadReplayRecording(const std::string& native_path,
                                        const std::vector<platform::LegacyHeaderLine>& legacy);

}  // namespace replay
