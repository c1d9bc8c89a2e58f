// Screenshots: the pictures folder as xdg-user-dir finds it, time-stamped names that never
// overwrite, and PNG files that read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/errors.h"
#include "platform/screenshot.h"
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

}  // namespace
