// Text files read line by line with the original line-end rules.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/file_read.h"
#include "platform/files/text_file.h"
#include "support/temp_dir.h"

namespace {

// Eof is asked before each read, so an empty file gives no lines rather than one empty line. An
// exception from opening the file passes through to the caller.
std::vector<std::string> ReadAll(const std::string& path) {
  platform::TextFile file(path);
  std::vector<std::string> lines;
  while (!file.Eof()) lines.push_back(file.ReadLine());
  return lines;
}

// A CR ends a line and takes an LF right after it along; any other LF is data. So "one\n\rtwo"
// gives "one\n" and then "two". A line end at the very end of the file does not start another,
// empty line.
TEST(TextFile, SplitsLinesAtCarriageReturnsAndStopsAtCtrlZ) {
  // The literals are split after \x1A because a hex escape takes in every hex digit that follows:
  // "\x1Ac" would be read as one escape.
  const struct {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR alone", "one\rtwo\r", {"one", "two"}},
      {"lone LF stays in the line", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
      {"LF CR", "one\n\rtwo", {"one\n", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"no end on the last line", "a\r\nb", {"a", "b"}},
      {"Ctrl+Z ends the file",
       "a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"Ctrl+Z first",
       "\x1A"
       "abc",
       {}},
      {"empty file", "", {}},
      {"Windows-1252 bytes kept", "Caf\xE9\r\n", {"Caf\xE9"}},
  };
  testing_support::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file is written anew for each case, which works because ReadAll's TextFile is gone
    // by the time it returns.
    EXPECT_EQ(ReadAll(dir.Write("f.txt", c.bytes)), c.lines);
  }
}

TEST(TextFile, ReadingPastTheEndGivesEmptyLines) {
  testing_support::TempDir dir;
  platform::TextFile file(dir.Write("f.txt", "x\r\n"));
  EXPECT_EQ(file.ReadLine(), "x");
  // Eof turns true as soon as the last line has been taken, without a failed read first.
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_TRUE(file.Eof());
}

TEST(TextFile, ReportsMissingFilesAndFolders) {
  testing_support::TempDir dir;
  dir.Write("rooms/outside.map", "x");
  // The message depends on which part is missing: the last name gives "File not found", a folder
  // on the way gives "Path not found", and so does a plain file used as a folder.
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir / "rooms\\inside.map", "File not found"},
      {dir / "nowhere\\inside.map", "Path not found"},
      {dir / "rooms\\outside.map\\x", "Path not found"},
      {dir / "rooms", "Access denied"},
      // Nothing that is not a plain file is read: it counts as missing.
      {dir / "rooms\\fifo.map", "File not found"},
      {dir / "rooms\\zero.map", "File not found"},
      {dir / "rooms\\huge.map", "File too large (over 16 MiB)"},
  };
  // Checked because a FIFO that was never made would give the same "File not found", and the case
  // would pass without testing anything.
  ASSERT_EQ(::mkfifo((dir / "rooms/fifo.map").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "rooms/zero.map");
  // Growing the empty file by resizing puts it exactly one byte over the limit without writing 16
  // MiB of data.
  std::filesystem::resize_file(dir.Write("rooms/huge.map", ""), platform::TextFile::kMaxBytes + 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      platform::TextFile file(c.path);
      ADD_FAILURE() << "opened";
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.ClassName(), "EInOutError");
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(TextFile, AFileOfTheLargestSizeIsRead) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("big.map", "");
  std::filesystem::resize_file(path, platform::TextFile::kMaxBytes);
  platform::TextFile file(path);
  // The limit itself is allowed. The resized file holds only zero bytes, with no CR or Ctrl+Z
  // among them, so it comes back as a single line and shows that a zero byte does not end one.
  EXPECT_EQ(file.ReadLine().size(), platform::TextFile::kMaxBytes);
}

TEST(ReadRegularFile, ReadsRegularFilesUpToTheLimitAndNeverBlocks) {
  testing_support::TempDir dir;
  dir.Write("ten", "0123456789");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_symlink("/dev/urandom", dir / "random");
  std::filesystem::create_directories(dir / "folder");
  using platform::FileStatus;
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
  const struct {
    std::string name;
    size_t limit;
    FileStatus status;
    std::string bytes;
  } cases[] = {
      {"ten", 10, FileStatus::Ok, "0123456789"},
      {"ten", 9, FileStatus::TooLarge, ""},
      {"fifo", 100, FileStatus::NotRegular, ""},  // a FIFO with no writer would block
      {"zero", 100, FileStatus::NotRegular, ""},
      {"random", 100, FileStatus::NotRegular, ""},
      {"folder", 100, FileStatus::NotRegular, ""},
      {"missing", 100, FileStatus::Missing, ""},
      {"nowhere/missing", 100, FileStatus::FolderMissing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::ReadResult r = platform::ReadRegularFile(dir / c.name, c.limit);
    EXPECT_EQ(r.status, c.status);
    // A file over the limit gives no bytes at all, not its first part, so the status has to be
    // read to tell a failure from an empty file.
    EXPECT_EQ(r.bytes, c.bytes);
  }
  // A file whose size the system does not know in advance is still capped.
  EXPECT_EQ(platform::ReadRegularFile("/proc/self/maps", 16).status, FileStatus::TooLarge);
}

}  // namespace
