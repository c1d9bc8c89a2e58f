// The folder watch: what a save looks like to it (in place, or written beside and renamed
// over), folders under the watched one, nothing for a read, and a watch that cannot be set up.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/errors.h"
#include "platform/files/file_watch.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Changes = std::vector<std::string>;

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool Readable(const platform::FolderWatch& w) {
  pollfd p{w.Descriptor(), POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

TEST(FolderWatch, SavesInPlaceAndByRenameNameTheFileSaved) {
  testing_support::TempDir dir;
  fs::create_directories(dir.Path() / "rooms");
  fs::create_directories(dir.Path() / "database/boats/size1");
  Write(dir.Path() / "rooms/A.map", "old");
  platform::FolderWatch watch(dir.Path().string());
  EXPECT_FALSE(Readable(watch));
  EXPECT_EQ(watch.Changes(), Changes{});

  Write(dir.Path() / "rooms/A.map", "new");
  EXPECT_TRUE(Readable(watch));
  EXPECT_EQ(watch.Changes(), Changes{"rooms/A.map"});  // each file once
  EXPECT_FALSE(Readable(watch));

  // An editor's save: a new file beside the old one, renamed over it.
  Write(dir.Path() / "rooms/.A.map.swp", "newer");
  fs::rename(dir.Path() / "rooms/.A.map.swp", dir.Path() / "rooms/A.map");
  const Changes renamed = watch.Changes();
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), "rooms/A.map"), renamed.end());

  // Three levels down, at the top, and a removal.
  Write(dir.Path() / "database/boats/size1/x.grf", "x");
  Write(dir.Path() / "top.txt", "t");
  fs::remove(dir.Path() / "rooms/A.map");
  EXPECT_EQ(watch.Changes(), (Changes{"database/boats/size1/x.grf", "top.txt", "rooms/A.map"}));

  // Reading is no change.
  std::ifstream(dir.Path() / "top.txt").get();
  EXPECT_EQ(watch.Changes(), Changes{});
}

TEST(FolderWatch, AFolderThatIsNotThereIsAnError) {
  testing_support::TempDir dir;
  EXPECT_THROW(platform::FolderWatch((dir.Path() / "none").string()), platform::Error);
}

}  // namespace
