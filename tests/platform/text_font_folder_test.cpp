// A folder of font files added from fontconfig's cache gives the same application fonts, in the
// same order, as adding its files one by one, also after the folder changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/font_folder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

struct ConfigDestroyer {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroyer>;

// An empty configuration whose cache folder is `cache` (so the test writes no cache elsewhere).
ConfigPtr EmptyConfig(const std::string& cache) {
  ConfigPtr config(FcConfigCreate());
  const std::string xml = "<fontconfig><cachedir>" + cache + "</cachedir></fontconfig>";
  EXPECT_TRUE(FcConfigParseAndLoadFromMemory(
      config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue));
  return config;
}

// Every application face with all its properties, in order.
std::vector<std::string> ApplicationFaces(FcConfig* config) {
  std::vector<std::string> faces;
  FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
  for (int i = 0; set && i < set->nfont; ++i) {
    std::unique_ptr<FcChar8, decltype(&std::free)> text(FcNameUnparse(set->fonts[i]), &std::free);
    faces.emplace_back(reinterpret_cast<const char*>(text.get()));
  }
  return faces;
}

std::vector<std::string> FileByFile(const std::string& folder, const std::string& cache) {
  ConfigPtr config = EmptyConfig(cache);
  platform::AddFolderFontsFileByFile(config.get(), folder);
  return ApplicationFaces(config.get());
}

std::vector<std::string> Cached(const std::string& folder, const std::string& cache) {
  ConfigPtr config = EmptyConfig(cache);
  platform::AddFolderFonts(config.get(), folder);
  return ApplicationFaces(config.get());
}

const char* const kWine = "/usr/share/wine/fonts";

TEST(FontFolderCache, CachedFacesAreTheFilesOwnInTheirOrder) {
  ASSERT_TRUE(fs::exists(std::string(kWine) + "/sserife.fon")) << "fonts-wine is installed";
  TempDir dir;
  const std::string cache = dir / "cache";
  const std::string folder = dir / "fonts";
  fs::create_directories(folder);
  // A first file that holds no face, an empty one, raster faces (several in one file), the
  // same file under a second name, and TrueType faces.
  dir.Write("fonts/0-readme.txt", "not a font");
  dir.Write("fonts/b-empty.ttf", "");
  fs::copy_file(std::string(kWine) + "/sserife.fon", folder + "/c-sserife.fon");
  fs::copy_file(std::string(kWine) + "/sserife.fon", folder + "/d-copy.fon");
  fs::copy_file(std::string(kWine) + "/tahoma.ttf", folder + "/e-tahoma.ttf");

  const std::vector<std::string> expected = FileByFile(folder, cache);
  ASSERT_GT(expected.size(), 3u);
  EXPECT_EQ(Cached(folder, cache), expected) << "the run that writes the cache";
  EXPECT_FALSE(fs::is_empty(cache));
  EXPECT_EQ(Cached(folder, cache), expected) << "the run that reads it";

  // A changed folder is read anew.
  fs::copy_file(std::string(kWine) + "/tahomabd.ttf", folder + "/a-tahomabd.ttf");
  fs::remove(folder + "/d-copy.fon");
  const std::vector<std::string> changed = FileByFile(folder, cache);
  EXPECT_NE(changed, expected);
  EXPECT_EQ(Cached(folder, cache), changed);

  // A missing or empty folder adds nothing.
  EXPECT_TRUE(Cached(dir / "missing", cache).empty());
  fs::create_directories(dir / "empty");
  EXPECT_TRUE(Cached(dir / "empty", cache).empty());
}

TEST(FontFolderCache, TheWineFolderMatchesFileByFile) {
  ASSERT_TRUE(fs::is_directory(kWine)) << "fonts-wine is installed";
  TempDir dir;
  const std::vector<std::string> expected = FileByFile(kWine, dir / "cache");
  ASSERT_GT(expected.size(), 20u);
  EXPECT_EQ(Cached(kWine, dir / "cache"), expected);
  EXPECT_EQ(Cached(kWine, dir / "cache"), expected);
}

}  // namespace
