#pragma once
// Recordings of a session's input: a plain text file, one event a line with its time, after
// a header naming the entry arguments and the folders and files of the program's that the
// session started from (which ones is the program's choice: the platform names none).
//
//   brindock-recording 1
//   args ZORBALIN OUTSIDE          (each argument %-escaped: %20 for a space)
//   folder GAME yes                (a folder, %-escaped, and whether it existed)
//   file GAME\SELECT.DAT 0100...   (a file, %-escaped, and its bytes in hex, or - when missing)
//   file GAME\NAME.DAT -
//   1523 move 320 240
//   1610 down left 320 240
//   1702 up left 320 240 shift=1
//   1800 char 89
//   1850 key tab shift=1
//   1870 pad down                  (a controller press: a, b, leftshoulder, rightshoulder, up,
//                                   down, left, right; a held direction's repeats each a line)
//   1900 close form=2
//   2400 signal 15                 (the session was ended by that signal; last)
//
// Times are milliseconds since the recording started and never go back. `form=N` names the
// form the event went to by its place among the program's forms when it is not the form
// taking input then.
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/file_read.h"
#include "platform/window/backend.h"

namespace platform {

// A recording that cannot be read; the text names the line.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RecordedEvent {
  std::uint64_t ms = 0;
  Event event;    // target left null
  int form = -1;  // -1: the form taking input
};

// A folder or a file as the session found it, named by a path as the program writes it.
struct RecordedFolder {
  std::string path;
  bool exists = false;
};
struct RecordedFile {
  std::string path;
  std::optional<std::string> bytes;  // none: the file was missing
};

// A header line of an older recording that named one folder or file by a keyword of its own
// ("select 0100..."): the program that reads such recordings says what each keyword stands for.
struct LegacyHeaderLine {
  std::string keyword;
  std::string path;
  bool folder = false;  // "yes" or "no", else the bytes of a file
};

struct Recording {
  std::vector<std::string> arguments;
  std::vector<RecordedFolder> folders;  // in the order written
  std::vector<RecordedFile> files;
  std::vector<RecordedEvent> events;
  int end_signal = 0;  // the signal that ended the session, 0: it ended by itself
  // Said about a recording that was read all the same (a last line cut short).
  std::string warning;
};

// A last line that does not end in a line feed and cannot be read is taken as a recording cut
// short (a disk that filled up, a killed program): the recording ends before it, and
// `warning` says so.
Recording ParseRecording(std::istream& in, const std::vector<LegacyHeaderLine>& legacy = {});
// Also RecordingError when unreadable.
Recording ReadRecording(const std::string& native_path,
                        const std::vector<LegacyHeaderLine>& legacy = {});

std::string FormatHeader(const Recording& header);  // all but the events
std::string FormatEvent(const RecordedEvent& event);
// True for the events a recording holds (input and close requests; not exposes).
bool IsRecordedInput(const Event& event);

// Writes a recording as the session goes; each line is written at once, so a crash keeps what
// came before it. A write that fails or is cut short (a full disk) is reported once on
// standard error, and the recording ends there.
class InputRecorder {
 public:
  // Raises RecordingError when the file cannot be created or is not a regular file (a FIFO
  // or a device is refused without waiting for a reader).
  InputRecorder(const std::string& native_path, const Recording& header, std::uint64_t start_ms);
  void Add(const Event& event, int form, std::uint64_t now_ms);
  // The session was ended by `signal`: the last line.
  void AddSignal(int signal, std::uint64_t now_ms);

 private:
  void Write(const std::string& line);

  std::string path_;
  FileHandle file_;
  bool failed_ = false;
  std::uint64_t start_ms_;
  std::uint64_t last_ms_ = 0;
};

}  // namespace platform
