// The folder watch: what a save looks like to it (in place, or written beside and renamed
// over), only the folders asked for, folders replaced, moved away or made while watched, a
// storm of changes read a bounded amount at a time, and folders the watch limit leaves out.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/file_watch.h"
#include "support/temp_dir.h"
#include "support/watch_limit.h"

namespace {

namespace fs = std::filesystem;
using Changes = std::vector<std::string>;

const std::vector<std::string> kFolders = {"rooms", "misc", "database", "database/*"};

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool Has(const Changes& changes, const std::string& name) {
  return std::find(changes.begin(), changes.end(), name) != changes.end();
}

// A store with the watched folders and one that is not.
struct Store {
  Store() {
    for (const char* f : {"rooms", "misc", "database/boats/size1", "sounds"})
      fs::create_directories(dir.Path() / f);
    Write(dir.Path() / "rooms/A.map", "old");
    Write(dir.Path() / "database/boats/base.dat", "k;n;d;1;");
  }
  fs::path operator/(const char* p) const { return dir.Path() / p; }
  std::string Root() const { return dir.Path().string(); }
  testing_support::TempDir dir;
};

TEST(FolderWatch, SavesInPlaceAndByRenameNameTheFileSavedInTheFoldersAskedFor) {
  Store s;
  platform::FolderWatch watch(s.Root(), kFolders);
  EXPECT_FALSE(watch.Waiting());
  EXPECT_EQ(watch.Changes(), Changes{});

  Write(s / "rooms/A.map", "new");
  EXPECT_TRUE(watch.Waiting());
  EXPECT_EQ(watch.Changes(), Changes{"rooms/A.map"});  // each file once
  EXPECT_FALSE(watch.Waiting());

  // An editor's save: a new file beside the old one, renamed over it.
  Write(s / "rooms/.A.map.swp", "newer");
  fs::rename(s / "rooms/.A.map.swp", s / "rooms/A.map");
  EXPECT_TRUE(Has(watch.Changes(), "rooms/A.map"));

  // A catalogue's folder, a removal, and what is not asked for: the catalogue's picture
  // folders, the top, another folder. Reading is no change either.
  Write(s / "database/boats/size1/x.grf", "x");
  Write(s / "top.txt", "t");
  Write(s / "sounds/click.wav", "w");
  Write(s / "database/boats/base.dat", "k;n;d;2;");
  fs::remove(s / "rooms/A.map");
  std::ifstream(s / "top.txt").get();
  EXPECT_EQ(watch.Changes(), (Changes{"database/boats/base.dat", "rooms/A.map"}));
  EXPECT_FALSE(watch.Waiting());
  EXPECT_TRUE(watch.TakeUnwatched().empty());
}

// A folder named in another case is the folder asked for, as store paths find it.
TEST(FolderWatch, FolderNamesMatchWithoutRegardToCase) {
  testing_support::TempDir dir;
  fs::create_directories(dir.Path() / "ROOMS");
  fs::create_directories(dir.Path() / "DataBase/Boats");
  platform::FolderWatch watch(dir.Path().string(), kFolders);
  Write(dir.Path() / "ROOMS/A.MAP", "x");
  Write(dir.Path() / "DataBase/Boats/BASE.DAT", "x");
  EXPECT_EQ(watch.Changes(), (Changes{"ROOMS/A.MAP", "DataBase/Boats/BASE.DAT"}));
}

// A watched folder replaced, moved away, removed or made: the change names the folder, a file
// saved in the folder now in its place is seen, and one in the folder moved away is not. Each
// change is tried with the watch read in its middle too (the store reads between a move and a
// copy), and once in one read.
TEST(FolderWatch, FoldersReplacedMovedOrMadeAreWatchedAsTheyNowAre) {
  using Read = std::function<void()>;
  struct Case {
    const char* what;
    std::function<void(const Store&, const Read&)> change;
    const char* folder;     // reported by the change
    const char* saved;      // a save afterwards that is seen (or none)
    const char* moved_off;  // a save afterwards in the old folder, not seen (or none)
  };
  const auto copy = [](const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive);
  };
  const Case cases[] = {
      {"moved away, then a copy in its place",
       [&](const Store& s, const Read& read) {
         fs::rename(s / "rooms", s / "rooms.old");
         read();
         copy(s / "rooms.old", s / "rooms");
       },
       "rooms/", "rooms/A.map", "rooms.old/A.map"},
      {"a new folder moved over an empty one",
       [&](const Store& s, const Read& read) {
         fs::remove_all(s / "misc");
         fs::create_directory(s / "misc");
         read();
         fs::create_directories(s / "misc.new");
         fs::rename(s / "misc.new", s / "misc");
       },
       "misc/", "misc/panel0.grf", "misc.new/x"},
      {"removed", [&](const Store& s, const Read&) { fs::remove_all(s / "rooms"); }, "rooms/",
       nullptr, nullptr},
      {"moved away with its catalogues, then copied back",
       [&](const Store& s, const Read& read) {
         fs::rename(s / "database", s / "old");
         read();
         copy(s / "old", s / "database");
       },
       "database/", "database/boats/base.dat", "old/boats/base.dat"},
      {"a catalogue made",
       [&](const Store& s, const Read&) { fs::create_directory(s / "database/wake"); },
       "database/wake/", "database/wake/base.dat", nullptr},
      {"a catalogue moved away",
       [&](const Store& s, const Read&) { fs::rename(s / "database/boats", s / "boats"); },
       "database/boats/", nullptr, "boats/base.dat"},
      {"a folder that was not there, made",
       [&](const Store& s, const Read& read) {
         fs::remove_all(s / "misc");
         read();
         fs::create_directory(s / "misc");
       },
       "misc/", "misc/x.grf", nullptr},
  };
  for (const Case& c : cases) {
    for (const bool between : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (between ? ", read in the middle" : ""));
      Store s;
      platform::FolderWatch watch(s.Root(), kFolders);
      Changes seen;
      const auto take = [&] {
        const Changes some = watch.Changes();
        seen.insert(seen.end(), some.begin(), some.end());
      };
      c.change(s, between ? Read(take) : Read([] {}));
      take();
      EXPECT_TRUE(Has(seen, c.folder));
      if (c.moved_off && fs::exists((s / c.moved_off).parent_path())) Write(s / c.moved_off, "old");
      if (c.saved) Write(s / c.saved, "saved");
      EXPECT_EQ(watch.Changes(), c.saved ? Changes{c.saved} : Changes{});
      // Made again where it was removed: watched again.
      if (!fs::exists(s / c.folder)) {
        fs::create_directories(s / c.folder);
        EXPECT_EQ(watch.Changes(), Changes{c.folder});
        Write(s / c.folder / "again.txt", "x");
        EXPECT_EQ(watch.Changes(), Changes{std::string(c.folder) + "again.txt"});
      }
    }
  }
}

// Thousands of new files at once: one call takes at most one read's worth, and the store
// gets every file over a few calls.
TEST(FolderWatch, AStormOfChangesIsReadABoundedAmountAtATime) {
  Store s;
  platform::FolderWatch watch(s.Root(), kFolders);
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) Write(s / "rooms" / ("f" + std::to_string(i)), "x");
  // Each file gives two events of at least an event header each.
  const size_t most = platform::FolderWatch::kReadPerCall / sizeof(inotify_event);
  std::set<std::string> all;
  int calls = 0;
  while (watch.Waiting() && calls < 1000) {
    const Changes some = watch.Changes();
    ++calls;
    EXPECT_LE(some.size(), most);
    all.insert(some.begin(), some.end());
  }
  EXPECT_GT(calls, 2);
  EXPECT_EQ(all.size(), static_cast<size_t>(kFiles));
}

using testing_support::WatchLimit;

TEST(FolderWatch, FoldersTheWatchLimitLeavesOutAreNamedOnceWithTheLimitAsReason) {
  struct Case {
    int limit;
    std::vector<std::string> left_out;
  };
  const Case cases[] = {
      {1, {"rooms/", "misc/", "database/", "database/boats/"}},
      {3, {"database/", "database/boats/"}},
      {5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Store s;
    platform::FolderWatch watch(s.Root(), kFolders, WatchLimit(c.limit));
    const auto unwatched = watch.TakeUnwatched();
    std::vector<std::string> folders;
    for (const auto& u : unwatched) {
      folders.push_back(u.folder);
      EXPECT_EQ(u.reason, "the inotify watch limit (fs.inotify.max_user_watches) is reached");
    }
    EXPECT_EQ(folders, c.left_out);
    // Tried again when made again (and the same folder is not named twice); a folder that is
    // watched still reports its files.
    fs::remove_all(s / "database");
    fs::create_directories(s / "database/boats");
    watch.Changes();
    watch.Changes();
    EXPECT_TRUE(watch.TakeUnwatched().empty());
    if (c.limit >= 2) {
      Write(s / "rooms/A.map", "new");
      EXPECT_EQ(watch.Changes(), Changes{"rooms/A.map"});
    }
  }
}

TEST(FolderWatch, ARootThatCannotBeWatchedIsAnErrorThatSaysWhy) {
  testing_support::TempDir dir;
  EXPECT_THROW(platform::FolderWatch((dir.Path() / "none").string(), kFolders), platform::Error);
  try {
    platform::FolderWatch watch(dir.Path().string(), kFolders, WatchLimit(0));
    ADD_FAILURE() << "watched beyond the limit";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.ClassName(), "EWatchError");
    EXPECT_NE(std::string(e.what()).find("inotify watch limit"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
  }
}

}  // namespace
