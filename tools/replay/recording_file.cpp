/*
 * Turns a file into a recording in stages: the text is read under a size cap, its line lengths are
 * checked, the line numbers of folder and file entries are noted, and only then does the parser
 * run. Afterwards each folder and file path is replaced by the store's spelling or refused. The
 * noted numbers are matched to the parsed entries by index alone, so the scan here must find the
 * same lines in the same order as the parser.
 */
#include "replay/recording_file.h"

#include <sstream>
#include <string_view>

#include "platform/files/file_read.h"
#include "replay/recorded_paths.h"

namespace replay {
namespace {

using platform::RecordingError;

// Whole MiB, rounded down: 64 << 20 gives "64 MiB".
std::string MiB(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

std::string Text(const std::string& native_path) {
  platform::OpenedFile file = platform::OpenRegularFile(native_path);
  if (file.status == platform::FileStatus::NotRegular)
    throw RecordingError("not a regular file (a recording is a file that brindock writes)");
  if (file.status != platform::FileStatus::Ok) throw RecordingError("cannot open " + native_path);
  std::string text;
  // One byte over the cap tells a file that is too large (or grew while it was read).
  if (!platform::ReadUpTo(file.handle, text, kMaxRecordingBytes + 1))
    throw RecordingError("cannot read " + native_path);
  if (text.size() > kMaxRecordingBytes)
    throw RecordingError("larger than " + MiB(kMaxRecordingBytes) +
                         ", the most a recording may hold");
  return text;
}

// Counts lines from 1, as the messages show them. The newline is not part of the length, and a
// line of exactly kMaxLineBytes passes.
void CheckLineLengths(const std::string& text) {
  int number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    // The last line may lack a newline; start then moves past the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    if (end - start > kMaxLineBytes)
      throw RecordingError("line " + std::to_string(number) + ": longer than " +
                           MiB(kMaxLineBytes) + ", the most a recording line may hold");
    start = end + 1;
  }
}

// The numbers of the folder and file lines, in the order written: the order in which the
// reader keeps the folders and files they name.
struct HeaderLines {
  // Line numbers, parallel to the recording's folders and files: folders[1] is the line of the
  // second folder.
  std::vector<int> folders, files;
};

HeaderLines FindHeaderLines(const std::string& text,
                            const std::vector<platform::LegacyHeaderLine>& legacy) {
  constexpr const char* kBlank = " \t\r\v\f";  // what the reader skips between words
  HeaderLines lines;
  int number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // The first line is not taken as an entry, whatever its first word. start has already moved
    // on, so skipping is enough.
    if (number == 1) continue;
    const size_t word = line.find_first_not_of(kBlank);
    if (word == std::string_view::npos) continue;
    // When the word runs to the end of the line, find_first_of gives npos; the count is then still
    // huge and substr stops at the end.
    const std::string_view first = line.substr(word, line.find_first_of(kBlank, word) - word);
    if (first == "folder") lines.folders.push_back(number);
    if (first == "file") lines.files.push_back(number);
    // Older keywords go into the same two lists, which keeps the order when old and new lines are
    // mixed.
    for (const platform::LegacyHeaderLine& old : legacy)
      if (first == old.keyword) (old.folder ? lines.folders : lines.files).push_back(number);
  }
  return lines;
}

// An index beyond the noted lines leaves out the "line N: " prefix instead of reading past the
// vector.
[[noreturn]] void Refuse(const std::vector<int>& lines, size_t index, const std::string& why) {
  throw RecordingError(
      (index < lines.size() ? "line " + std::to_string(lines[index]) + ": " : std::string()) + why);
}

}  // namespace

platform::Recording ReadReplayRecording(const std::string& native_path,
                                        const std::vector<platform::LegacyHeaderLine>& legacy) {
  std::string text = Text(native_path);
  CheckLineLengths(text);
  // Must come before the text is moved into the stream below. The result holds numbers, not views
  // into the text, so it outlives the move.
  const HeaderLines lines = FindHeaderLines(text, legacy);
  std::istringstream in(std::move(text));
  platform::Recording rec = platform::ParseRecording(in, legacy);
  for (size_t i = 0; i < rec.folders.size(); ++i) {
    const auto path = RecordedFolder(rec.folders[i].path);
    if (!path) Refuse(lines.folders, i, RefusedFolder(rec.folders[i].path));
    rec.folders[i].path = *path;
  }
  for (size_t i = 0; i < rec.files.size(); ++i) {
    const auto path = RecordedFile(rec.files[i].path);
    if (!path) Refuse(lines.files, i, RefusedFile(rec.files[i].path));
    // Later code gets the store's spelling, whatever case or separators the recording used.
    rec.files[i].path = *path;
  }
  return rec;
}

}  // namespace replay
