// Store paths: backslashes, case-insensitive components, exact matches first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

using platform::ResolvePath;

class StorePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("ROOMS/Outside.MAP", "x");
    dir.Write("Misc/panel0.grf", "x");
    dir.Write("misc/panel0.grf", "x");
    dir.Write("Data/CAF\xC3\x89.GRF", "x");  // a UTF-8 name
    dir.Write("Data/OLD\xC9.GRF", "x");      // a Windows-1252 byte name
  }
  std::string Root() const { return dir.Path().string(); }
  testing_support::TempDir dir;
};

TEST_F(StorePaths, ResolvesEachComponentExactlyFirstThenIgnoringCase) {
  const struct {
    std::string store;
    std::string native;
  } cases[] = {
      {"\\ROOMS\\Outside.MAP", "/ROOMS/Outside.MAP"},
      {"\\rooms\\outside.map", "/ROOMS/Outside.MAP"},
      {"/Rooms/OUTSIDE.map", "/ROOMS/Outside.MAP"},
      {"\\misc\\panel0.grf", "/misc/panel0.grf"},  // the exact folder, not "Misc"
      {"\\Misc\\panel0.grf", "/Misc/panel0.grf"},
      {"\\MISC\\PANEL0.GRF", "/Misc/panel0.grf"},  // several match: the first in byte order
      {"\\data\\caf\xE9.grf", "/Data/CAF\xC3\x89.GRF"},
      {"\\data\\old\xE9.grf", "/Data/OLD\xC9.GRF"},
      {"\\rooms\\missing\\Inside.map", "/ROOMS/missing/Inside.map"},  // kept as written
      {"\\nowhere\\rooms\\outside.map", "/nowhere/rooms/outside.map"},
      {"\\rooms\\\\outside.map", "/ROOMS/Outside.MAP"},
      {"\\rooms\\", "/ROOMS/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    EXPECT_EQ(ResolvePath(Root() + c.store), Root() + c.native);
  }
}

TEST_F(StorePaths, RelativePathsResolveAgainstTheCurrentFolder) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const std::string resolved = ResolvePath("rooms\\outside.map");
  const bool exists = platform::FileExists("ROOMS\\OUTSIDE.MAP");
  const bool folder = platform::DirectoryExists("rooms");
  std::filesystem::current_path(before);
  EXPECT_EQ(resolved, "ROOMS/Outside.MAP");
  EXPECT_TRUE(exists);
  EXPECT_TRUE(folder);
}

TEST_F(StorePaths, TellsFilesFromFolders) {
  EXPECT_TRUE(platform::FileExists(Root() + "\\rooms\\OUTSIDE.map"));
  EXPECT_FALSE(platform::FileExists(Root() + "\\rooms"));
  EXPECT_TRUE(platform::DirectoryExists(Root() + "\\rooms"));
  EXPECT_FALSE(platform::DirectoryExists(Root() + "\\rooms\\outside.map"));
  EXPECT_FALSE(platform::FileExists(Root() + "\\rooms\\inside.map"));
  EXPECT_FALSE(platform::FileExists(""));
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
  const std::string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "platform_tests"));
}

}  // namespace
