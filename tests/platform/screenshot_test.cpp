// Screenshots: the pictures folder as xdg-user-dir finds it, time-stamped names that never
// overwrite, and PNG files that read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/base/errors.h"
#include "platform/window/screenshot.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, PicturesFolderFollowsTheXdgRules) {
  testing_support::TempDir dir;
  const std::string home = dir.Path().string();
  fs::create_directories(home + "/Bilder");
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/direct");
  std::map<std::string, std::string> vars;
  const platform::Environment env = [&](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(platform::PicturesFolder(env), "");  // no home at all
  vars["HOME"] = home;
  EXPECT_EQ(platform::PicturesFolder(env), home);  // no user-dirs.dirs
  std::ofstream(home + "/.config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(platform::PicturesFolder(env), home + "/Bilder");
  vars["XDG_PICTURES_DIR"] = home + "/direct";
  EXPECT_EQ(platform::PicturesFolder(env), home + "/direct");
  vars["XDG_PICTURES_DIR"] = home + "/missing";  // a folder that is not there is skipped
  EXPECT_EQ(platform::PicturesFolder(env), home + "/Bilder");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Gone\"\n";
  EXPECT_EQ(platform::PicturesFolder(env), home);
}

TEST(Screenshot, NamesAreTimeStampedAndNeverOverwrite) {
  testing_support::TempDir dir;
  platform::Surface picture(640, 480, platform::Rgb(1, 2, 3));
  picture.At(5, 7) = platform::Rgb(200, 100, 50);
  const std::string folder = dir.Path().string();
  const std::string a = platform::SaveScreenshot(picture, folder, "20260102-030405");
  const std::string b = platform::SaveScreenshot(picture, folder, "20260102-030405");
  EXPECT_EQ(a, folder + "/brindock-20260102-030405.png");
  EXPECT_EQ(b, folder + "/brindock-20260102-030405-2.png");
  std::ifstream in(a, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // Width and height in the header, big-endian.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
  EXPECT_THROW(platform::SaveScreenshot(picture, folder + "/no/such", "x"), platform::Error);
}

// A disk that fills mid-picture (here a file size limit) leaves neither a short picture nor an
// empty one, and the next screenshot takes the same name once there is room again.
TEST(Screenshot, AFullDiskLeavesNoFileBehind) {
  testing_support::TempDir dir;
  platform::Surface picture(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) picture.At(x, y) = platform::Rgb(x * 7, y * 13, x * y);
  const std::string folder = dir.Path().string();
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(platform::SaveScreenshot(picture, folder, "20260102-030405"), platform::Error);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  EXPECT_EQ(platform::SaveScreenshot(picture, folder, "20260102-030405"),
            folder + "/brindock-20260102-030405.png");
}

// A link planted under the name is never followed: the picture takes the next name.
TEST(Screenshot, NeverWritesThroughALinkUnderItsName) {
  testing_support::TempDir dir;
  testing_support::TempDir other;
  const std::string victim = other.Write("victim", "kept");
  fs::create_symlink(victim, dir.Path() / "brindock-20260102-030405.png");
  fs::create_symlink(other.Path() / "new", dir.Path() / "brindock-20260102-030405-2.png");
  const std::string path =
      platform::SaveScreenshot(platform::Surface(64, 48), dir.Path().string(), "20260102-030405");
  EXPECT_EQ(path, dir / "brindock-20260102-030405-3.png");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(testing_support::ReadFile(victim), "kept");
  EXPECT_FALSE(fs::exists(other.Path() / "new"));
}

}  // namespace
