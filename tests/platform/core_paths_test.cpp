// Store paths: backslashes, case-insensitive components, exact matches first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/paths.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "support/temp_dir.h"

namespace {

using platform::ResolvePath;

// Each test gets its own temporary tree, filled by SetUp before the test body runs. "Misc" and
// "misc" exist side by side, so the tree needs a case-sensitive file system: elsewhere the two
// would be one folder and the choice between them could not be tested.
class StorePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("ROOMS/Outside.MAP", "x");
    dir.Write("Misc/panel0.grf", "x");
    dir.Write("misc/panel0.grf", "x");
    // C3 89 is the UTF-8 form of the letter that Windows-1252 writes as C9. Store names ask for
    // both files with the lower-case byte E9, so a match has to fold case and bridge the
    // encodings.
    dir.Write("Data/CAF\xC3\x89.GRF", "x");  // a UTF-8 name
    dir.Write("Data/OLD\xC9.GRF", "x");      // a Windows-1252 byte name
  }
  std::string Root() const { return dir.Path().string(); }
  testing_support::TempDir dir;
};

// "MISC" has no exact match, so "Misc" wins over "misc" because 'M' (4D) sorts before 'm' (6D).
// Once a component is not found, the rest keeps its spelling: under "nowhere" the name "rooms"
// does not become "ROOMS", though its backslashes still turn into slashes.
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
    // Root() has no closing slash, which is why each store path in the table begins with a
    // separator.
    EXPECT_EQ(ResolvePath(Root() + c.store), Root() + c.native);
  }
}

TEST_F(StorePaths, RelativePathsResolveAgainstTheApplicationsCurrentFolder) {
  platform::Application app(std::make_unique<platform::HeadlessBackend>());
  // ResolvePath is not handed app, so it learns the current folder through state the two share.
  app.SetCurrentFolder(Root() + "/");
  EXPECT_EQ(ResolvePath("rooms\\outside.map"), Root() + "/ROOMS/Outside.MAP");
  EXPECT_TRUE(platform::FileExists("ROOMS\\OUTSIDE.MAP"));
  EXPECT_TRUE(platform::DirectoryExists("rooms"));
  // The result stays relative and only its separators change. This relies on the directory the
  // tests are run from having no entry that matches "rooms".
  app.SetCurrentFolder("");  // the process's own current directory, which is not the store
  EXPECT_EQ(ResolvePath("rooms\\outside.map"), "rooms/outside.map");
  EXPECT_FALSE(platform::FileExists("ROOMS\\OUTSIDE.MAP"));
}

TEST_F(StorePaths, TellsFilesFromFolders) {
  EXPECT_TRUE(platform::FileExists(Root() + "\\rooms\\OUTSIDE.map"));
  EXPECT_FALSE(platform::FileExists(Root() + "\\rooms"));
  EXPECT_TRUE(platform::DirectoryExists(Root() + "\\rooms"));
  EXPECT_FALSE(platform::DirectoryExists(Root() + "\\rooms\\outside.map"));
  EXPECT_FALSE(platform::FileExists(Root() + "\\rooms\\inside.map"));
  EXPECT_FALSE(platform::FileExists(""));
}

// Paths built from store data under the program folder, or relative to the current folder,
// are taken lexically and may not climb out of it; a ".." that stays inside works.
TEST_F(StorePaths, StoreDataCannotLeaveTheProgramFolder) {
  dir.Write("store/rooms/OUTSIDE.map", "x");
  dir.Write("store/misc/shared.grf", "x");
  // The file lies one level above the store and really exists, so a refusal below cannot be
  // mistaken for a missing file.
  dir.Write("secret.map", "never to be opened");
  const std::string store = Root() + "/store/";
  platform::Application app(std::make_unique<platform::HeadlessBackend>());
  app.SetExeFolder(store);
  app.SetCurrentFolder(store);

  // Depth is counted from the store folder. "rooms\x\..\..\misc" goes 1, 2, 1, 0, 1 and is
  // accepted although "x" does not exist; "rooms\..\..\store" goes 1, 0, -1 and is refused at that
  // point, even though it ends inside again.
  const struct {
    std::string path;
    std::string native;  // empty: refused
  } cases[] = {
      {store + "rooms\\..\\misc\\shared.grf", store + "misc/shared.grf"},
      {store + "ROOMS\\.\\outside.MAP", store + "rooms/OUTSIDE.map"},
      {store + "rooms\\x\\..\\..\\misc\\shared.grf", store + "misc/shared.grf"},
      {store + "rooms\\..\\..\\secret.map", ""},
      {store + "..\\secret.map", ""},
      {store + "rooms/../../secret.map", ""},
      {store + "rooms\\..\\..\\store\\rooms\\OUTSIDE.map", ""},  // out and back in
      {store + "rooms\\..\\..\\..\\..\\..\\..\\etc\\passwd", ""},
      {"misc\\..\\rooms\\outside.map", store + "rooms/OUTSIDE.map"},
      {"..\\secret.map", ""},
      {"misc\\..\\..\\secret.map", ""},
      // An absolute path the program chose itself is not store data.
      {Root() + "/secret.map", Root() + "/secret.map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (!c.native.empty()) {
      EXPECT_EQ(ResolvePath(c.path), c.native);
      continue;
    }
    try {
      ResolvePath(c.path);
      ADD_FAILURE() << "resolved";
    } catch (const platform::EPathOutsideStore& e) {
      // ClassName() gives the name "EInOutError", not that of the C++ type caught here. The
      // message quotes the path as it was passed in, with its backslashes.
      EXPECT_EQ(e.ClassName(), "EInOutError");
      EXPECT_EQ(std::string(e.what()), "Path outside the store: " + c.path);
    }
    // The existence check answers false for a refused path instead of letting the exception out,
    // even where the file is there.
    EXPECT_FALSE(platform::FileExists(c.path));
  }
}

// No folder is set up, since the answer depends on the text alone. "a\.\..\.\.." counts 1, 1, 0,
// 0, -1 and so leaves, while a leading separator adds no depth, which makes "\..\x" leave at once.
TEST(StaysInside, TakesDotsLexically) {
  const struct {
    const char* path;
    bool inside;
  } cases[] = {{"rooms\\x.map", true},    {"rooms\\..\\x.map", true},
               {"a\\b\\..\\..\\x", true}, {"", true},
               {"..\\x", false},          {"rooms\\..\\..\\x", false},
               {"a/../../b", false},      {"a\\.\\..\\.\\..", false},
               {"\\..\\x", false}};
  for (const auto& c : cases) EXPECT_EQ(platform::StaysInside(c.path), c.inside) << c.path;
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
  const std::string folder = platform::ExecutableFolder();
  // This has to stop the test, because back() and front() on an empty string are undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder.front(), '/');
  // Ties the test to a program file named "platform_tests"; renaming that target means changing
  // this line too.
  EXPECT_TRUE(std::filesystem::exists(folder + "platform_tests"));
}

}  // namespace
