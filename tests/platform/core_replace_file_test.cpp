// Replacing a file whole: through a temporary file and a rename, in place when the folder is
// locked, through symbolic links, never with looser permissions, never onto a special file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/errors.h"
#include "platform/files/replace_file.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// The process's umask, read without changing it.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  ADD_FAILURE() << "no Umask line";
  return 022;
}

// Names in a folder, to see that no temporary file was left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, ANewFileGets0644LessTheUmaskAndAnOldOneKeepsItsMode) {
  TempDir dir;
  const std::string fresh = dir / "NEW.DAT";
  platform::ReplaceFile(fresh, std::string("abc\0", 4));
  EXPECT_EQ(ReadFile(fresh), std::string("abc\0", 4));
  EXPECT_EQ(ModeOf(fresh), 0644 & ~CurrentUmask());

  const std::string old = dir.Write("OLD.DAT", "a much longer old content");
  fs::permissions(old, fs::perms(0640));
  platform::ReplaceFile(old, "new");
  EXPECT_EQ(ReadFile(old), "new");
  EXPECT_EQ(ModeOf(old), 0640u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"NEW.DAT", "OLD.DAT"}));
}

TEST(ReplaceFile, NeverWorldWritableNorLooserThanBefore) {
  const struct {
    mode_t before, after;
  } cases[] = {{0666, 0664}, {0777, 0775}, {0600, 0600}, {0604, 0604}, {06755, 0755}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    TempDir dir;
    const std::string file = dir.Write("saves/SELECT.DAT", "old");
    ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    // Through a link as well: the mode that counts is the target's.
    fs::create_symlink(file, dir / "LINK.DAT");
    platform::ReplaceFile(dir / "LINK.DAT", "new");
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ModeOf(file), c.after);
  }
}

// A file that already holds the content is not rewritten (same inode), unless its mode must be
// narrowed; any other content replaces it. The content is made exactly once either way.
TEST(ReplaceFile, LeavesAFileThatAlreadyHoldsTheContent) {
  const struct {
    const char* old_content;
    mode_t mode;
    bool rewritten;
    mode_t after;
  } cases[] = {
      {"1 2 3", 0644, false, 0644},   // the same bytes
      {"1 2 3", 0666, true, 0664},    // the same bytes, but world-writable
      {"1 2 4", 0644, true, 0644},    // one byte differs, same length
      {"1 2 3 4", 0644, true, 0644},  // longer
      {"1 2", 0644, true, 0644},      // shorter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_content);
    TempDir dir;
    const std::string file = dir.Write("GAME/SELECT.DAT", c.old_content);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const ino_t before = InodeOf(file);
    int made = 0;
    platform::ReplaceFile(file, [&] {
      ++made;
      return std::string("1 2 3");
    });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ReadFile(file), "1 2 3");
    EXPECT_EQ(InodeOf(file) != before, c.rewritten);
    EXPECT_EQ(ModeOf(file), c.after);
    EXPECT_EQ(Names(dir.Path() / "GAME"), std::vector<std::string>{"SELECT.DAT"});
  }
}

TEST(ReplaceFile, WritesThroughSymbolicLinksInTheTargetsFolder) {
  TempDir dir;
  const std::string target = dir.Write("elsewhere/saves/NAME.DAT", "OLD\0");
  fs::create_directories(dir / "GAME");
  // A relative link to a relative link to the file.
  fs::create_symlink("../elsewhere/saves/NAME.DAT", dir / "elsewhere/NAME.DAT");
  fs::create_symlink("../elsewhere/NAME.DAT", dir / "GAME/NAME.DAT");
  platform::ReplaceFile(dir / "GAME\\NAME.DAT", "ACE");
  EXPECT_EQ(ReadFile(target), "ACE");
  EXPECT_TRUE(fs::is_symlink(dir / "GAME/NAME.DAT"));
  EXPECT_TRUE(fs::is_symlink(dir / "elsewhere/NAME.DAT"));
  EXPECT_EQ(Names(dir.Path() / "GAME"), std::vector<std::string>{"NAME.DAT"});
  EXPECT_EQ(Names(dir.Path() / "elsewhere/saves"), std::vector<std::string>{"NAME.DAT"});

  // A dangling link makes its target, as an open for writing through it would.
  fs::create_symlink("../elsewhere/saves/SELECT.DAT", dir / "GAME/SELECT.DAT");
  platform::ReplaceFile(dir / "GAME/SELECT.DAT", "12345");
  EXPECT_EQ(ReadFile(dir / "elsewhere/saves/SELECT.DAT"), "12345");
  EXPECT_TRUE(fs::is_symlink(dir / "GAME/SELECT.DAT"));

  // A loop of links is an error, not a hang.
  fs::create_symlink("B.DAT", dir / "GAME/A.DAT");
  fs::create_symlink("A.DAT", dir / "GAME/B.DAT");
  EXPECT_THROW(platform::ReplaceFile(dir / "GAME/A.DAT", "x"), platform::Error);
}

// With a store folder given, a file whose real place is outside it is never written, whatever
// leads there: the link, its target and both folders stay exactly as they were.
TEST(ReplaceFile, NeverWritesThroughALinkOutOfTheFolder) {
  const struct {
    const char* name;
    void (*plant)(const TempDir& outside, const fs::path& store);
  } cases[] = {
      {"absolute link",
       [](const TempDir& outside, const fs::path& store) {
         fs::create_symlink(outside / "notes.txt", store / "GAME/SELECT.DAT");
       }},
      {"relative link climbing out",
       [](const TempDir& outside, const fs::path& store) {
         fs::create_symlink(fs::relative(outside.Path(), store / "GAME") / "notes.txt",
                            store / "GAME/SELECT.DAT");
       }},
      {"link inside to a link outside",
       [](const TempDir& outside, const fs::path& store) {
         fs::create_symlink(outside / "notes.txt", store / "hop.dat");
         fs::create_symlink("../hop.dat", store / "GAME/SELECT.DAT");
       }},
      {"dangling link to a new file outside",
       [](const TempDir& outside, const fs::path& store) {
         fs::create_symlink(outside / "new.txt", store / "GAME/SELECT.DAT");
       }},
      {"link into a folder linked from outside",
       [](const TempDir& outside, const fs::path& store) {
         fs::create_symlink(outside.Path(), store / "out");
         fs::create_symlink("../out/notes.txt", store / "GAME/SELECT.DAT");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir store;
    TempDir outside;
    fs::create_directories(store.Path() / "GAME");
    const std::string victim = outside.Write("notes.txt", std::string(1050, 'n'));
    c.plant(outside, store.Path());
    const fs::path link = store.Path() / "GAME/SELECT.DAT";
    const fs::path link_target = fs::read_symlink(link);
    try {
      platform::ReplaceFile(link.string(), "12345678901234567890", store / "");
      ADD_FAILURE() << "written";
    } catch (const platform::ELinkOutsideFolder& e) {
      EXPECT_NE(std::string(e.what()).find(link.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("outside"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(victim), std::string(1050, 'n'));
    EXPECT_EQ(fs::read_symlink(link), link_target);
    EXPECT_EQ(Names(store.Path() / "GAME"), std::vector<std::string>{"SELECT.DAT"});
    EXPECT_EQ(Names(outside.Path()), std::vector<std::string>{"notes.txt"});
  }

  // A link that stays in the folder is written through, also when it goes up and down again.
  TempDir store;
  fs::create_directories(store.Path() / "GAME");
  const std::string saves = store.Write("saves/SELECT.DAT", "old");
  fs::create_symlink("../GAME/../saves/SELECT.DAT", store.Path() / "GAME/SELECT.DAT");
  platform::ReplaceFile(store / "GAME/SELECT.DAT", "new", store / "");
  EXPECT_EQ(ReadFile(saves), "new");
  EXPECT_TRUE(fs::is_symlink(store.Path() / "GAME/SELECT.DAT"));
  // The store folder reached through a link of its own is the same folder.
  TempDir other;
  fs::create_directory_symlink(store.Path(), other.Path() / "store");
  platform::ReplaceFile(store / "GAME/SELECT.DAT", "newer", other / "store");
  EXPECT_EQ(ReadFile(saves), "newer");
}

// Temporary files that a killed run left beside the file are removed by the next save: only
// regular files of the file's own temporary pattern, untouched for a minute, never followed.
TEST(ReplaceFile, RemovesStaleTemporariesOfItsOwnPatternOnly) {
  TempDir store;
  TempDir outside;
  const fs::path game = store.Path() / "GAME";
  const std::string victim = outside.Write("victim", "kept");
  const char* stale[] = {".SELECT.DAT.1a2b3c4d5e.tmp", ".SELECT.DAT.0.tmp"};
  const char* kept[] = {".SELECT.DAT.fresh0.tmp",  // not hex
                        ".SELECT.DAT.12.tmp.old", ".NAME.DAT.12ab.tmp", "SELECT.DAT.12ab.tmp",
                        ".SELECT.DAT..tmp",       ".SELECT.DAT.9.tmp"};  // the last: recent
  for (const char* name : stale) store.Write("GAME/" + std::string(name), "half");
  for (const char* name : kept) store.Write("GAME/" + std::string(name), "other");
  fs::create_symlink(victim, game / ".SELECT.DAT.abc.tmp");
  fs::create_directory(game / ".SELECT.DAT.def.tmp");
  const struct timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  for (const auto& e : fs::directory_iterator(game)) {
    if (e.path().filename() != ".SELECT.DAT.9.tmp") {
      ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    }
  }
  platform::ReplaceFile(store / "GAME/SELECT.DAT", "12345", store / "");
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert(expected.end(), {".SELECT.DAT.abc.tmp", ".SELECT.DAT.def.tmp", "SELECT.DAT"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(game), expected);
  EXPECT_EQ(ReadFile(victim), "kept");
  EXPECT_EQ(ReadFile(game / "SELECT.DAT"), "12345");
}

TEST(ReplaceFile, SpecialFilesAndMissingFoldersAreLeftAlone) {
  TempDir dir;
  const std::string fifo = dir / "FIFO.DAT";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "ZERO.DAT");
  fs::create_directories(dir / "FOLDER.DAT");
  for (const std::string name : {"FIFO.DAT", "ZERO.DAT", "FOLDER.DAT", "missing/NEW.DAT"}) {
    SCOPED_TRACE(name);
    try {
      platform::ReplaceFile(dir / name, "data");
      ADD_FAILURE() << "replaced";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.ClassName(), "EFCreateError");
      EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / name));
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(dir / "ZERO.DAT"));
  EXPECT_EQ(fs::read_symlink(dir / "ZERO.DAT"), "/dev/zero");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"FIFO.DAT", "FOLDER.DAT", "ZERO.DAT"}));
}

// A save that root rewrites stays the player's (as root, the player is "nobody" here).
TEST(ReplaceFile, KeepsTheOwnerItCanGive) {
  TempDir dir;
  const std::string file = dir.Write("NAME.DAT", "OLD");
  testing_support::GiveToUnprivileged(file);
  platform::ReplaceFile(file, "NEW");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, testing_support::UnprivilegedIdentity().uid);
  EXPECT_EQ(st.st_gid, testing_support::UnprivilegedIdentity().gid);
  EXPECT_EQ(ReadFile(file), "NEW");
}

// The folder cannot be written but the file can: the file is overwritten in place (same
// inode), shorter or longer than before.
TEST(ReplaceFile, WritesInPlaceWhenTheFolderIsLocked) {
  TempDir dir;
  fs::permissions(dir.Path(), fs::perms(0755));  // the unprivileged user may look inside
  const fs::path game = dir.Path() / "GAME";
  fs::create_directories(game);
  const std::string file = dir.Write("GAME/SELECT.DAT", "a long old content of the file");
  const std::string other = dir.Write("GAME/READONLY.DAT", "kept");
  ::chmod(file.c_str(), 0644);
  ::chmod(other.c_str(), 0444);
  testing_support::GiveToUnprivileged(file);
  testing_support::GiveToUnprivileged(other);
  ASSERT_EQ(::chmod(game.c_str(), 0555), 0);
  ASSERT_TRUE(testing_support::UnprivilegedCannotWriteIn(game));
  const ino_t inode = InodeOf(file);

  EXPECT_TRUE(testing_support::RunUnprivileged([&] {
    platform::ReplaceFile(file, "short");
    return true;
  }));
  EXPECT_EQ(ReadFile(file), "short");
  EXPECT_EQ(InodeOf(file), inode);
  EXPECT_TRUE(testing_support::RunUnprivileged([&] {
    platform::ReplaceFile(file, std::string(100, 'L'));
    return true;
  }));
  EXPECT_EQ(ReadFile(file), std::string(100, 'L'));
  EXPECT_EQ(ModeOf(file), 0644u);

  // A file the user may not write, and a new file, cannot be saved there at all.
  EXPECT_TRUE(testing_support::RunUnprivileged([&] {
    try {
      platform::ReplaceFile(other, "changed");
      return false;
    } catch (const platform::Error&) {
    }
    try {
      platform::ReplaceFile((game / "NEW.DAT").string(), "new");
      return false;
    } catch (const platform::Error&) {
    }
    return true;
  }));
  EXPECT_EQ(ReadFile(other), "kept");
  EXPECT_EQ(Names(game), (std::vector<std::string>{"READONLY.DAT", "SELECT.DAT"}));
  ::chmod(game.c_str(), 0755);
}

}  // namespace
