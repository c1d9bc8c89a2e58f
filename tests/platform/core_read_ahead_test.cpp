// Picture files read ahead: a load takes the bytes read only while the file is the one read,
// and gives the same picture as a load that reads the file itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <string>

#include "platform/files/read_ahead.h"
#include "platform/pictures/bitmap.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

struct stat StatusOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

std::string Taken(const std::string& path) {
  std::optional<platform::ReadAhead> taken = platform::TakeReadAhead(path, StatusOf(path));
  if (!taken) return "<none>";
  return std::string(reinterpret_cast<const char*>(taken->bytes.get()), taken->size);
}

// Moves a file's modification time back by a second (its change time moves too).
void Touch(const std::string& path) {
  const struct stat st = StatusOf(path);
  const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec - 1, st.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(ReadAhead, TakenOnceAndOnlyWhileTheFileIsTheOneRead) {
  TempDir dir;
  const std::string same = dir.Write("same.grf", "AAAA");
  const std::string replaced = dir.Write("replaced.grf", "BBBB");
  const std::string rewritten = dir.Write("rewritten.grf", "CCCC");
  const std::string large = dir.Write("large.grf", "0123456789");
  fs::create_directories(dir / "folder.grf");
  platform::ReadFilesAhead({same, replaced, rewritten, large, dir / "folder.grf", dir / "missing"},
                           8);
  // Let the reading end before the files change.
  EXPECT_EQ(Taken(same), "AAAA");
  EXPECT_EQ(Taken(same), "<none>") << "taken at most once";

  // Another file of the same size put in its place; the same file rewritten in place.
  dir.Write("other.grf", "bbbb");
  fs::rename(dir / "other.grf", replaced);
  dir.Write("rewritten.grf", "cccc");
  Touch(rewritten);
  EXPECT_EQ(Taken(replaced), "<none>");
  EXPECT_EQ(Taken(rewritten), "<none>");
  EXPECT_EQ(Taken(large), "<none>") << "over the limit";
  EXPECT_EQ(Taken(dir / "folder.grf"), "<none>");

  // What nothing took is dropped.
  const std::string kept = dir.Write("kept.grf", "DDDD");
  platform::ReadFilesAhead({kept}, 8);
  platform::DropReadAhead();
  EXPECT_EQ(Taken(kept), "<none>");
}

TEST(ReadAhead, HoldsAtMost16MiBInAll) {
  TempDir dir;
  const std::string first = dir.Write("first.grf", std::string(9u << 20, 'a'));
  const std::string second = dir.Write("second.grf", std::string(9u << 20, 'b'));
  const std::string small = dir.Write("small.grf", "cc");
  platform::ReadFilesAhead({first, second, small}, 10u << 20);
  EXPECT_EQ(Taken(first).size(), 9u << 20);
  EXPECT_EQ(Taken(second), "<none>") << "over what is left of the budget";
  EXPECT_EQ(Taken(small), "cc");
}

TEST(ReadAhead, ALoadGivesTheFileAsItIsWhenLoaded) {
  TempDir dir;
  platform::Bitmap red(3, 2, platform::Rgb(200, 0, 0));
  platform::Bitmap blue(3, 2, platform::Rgb(0, 0, 200));
  const std::string path = dir / "room0.grf";
  red.SaveToFile(path);

  // Unchanged: the bytes read ahead give the same picture.
  platform::ReadPicturesAhead({path});
  platform::Bitmap loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.GetSurface().pixels, red.GetSurface().pixels);

  // Rewritten between the reading and the load: the load reads the new file.
  platform::ReadPicturesAhead({path});
  ASSERT_EQ(Taken(path), ReadFile(path)) << "the file was read ahead";
  platform::ReadPicturesAhead({path});
  // Asking for another file waits for the reading to end, and leaves this one.
  ASSERT_FALSE(platform::TakeReadAhead(dir / "not-read.grf", StatusOf(path)));
  blue.SaveToFile(path);
  Touch(path);
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.GetSurface().pixels, blue.GetSurface().pixels);
  platform::DropReadAhead();
}

}  // namespace
