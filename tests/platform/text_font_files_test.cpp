// The store's font files: registered by store path (relative to the current folder, any
// extension), found by family name while registered, withdrawn again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/pictures/canvas.h"
#include "platform/text/font_registry.h"
#include "platform/text/text_drawing.h"
#include "platform/window/application.h"
#include "platform/window/system.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// A scratch folder that is the application's current folder while the fixture lives.
class FontFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("brindock-fonts-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "misc");
    app_ = std::make_unique<Application>(std::make_unique<HeadlessBackend>());
    app_->SetCurrentFolder(root_.string() + "/");
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(root_);
  }
  void Write(const fs::path& path, const std::string& bytes) const {
    std::ofstream out(root_ / path, std::ios::binary);
    out << bytes;
  }

  fs::path root_;
  std::unique_ptr<Application> app_;
};

void ReplaceAll(std::string& data, const std::string& from, const std::string& to) {
  for (size_t at = data.find(from); at != std::string::npos; at = data.find(from, at + to.size())) {
    data.replace(at, from.size(), to);
  }
}

std::string Utf16Be(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += '\0';
    out += c;
  }
  return out;
}

// DejaVu Serif renamed "Fixture Face": a TrueType family that no system folder provides.
std::string RenamedTrueType() {
  std::string data = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  ReplaceAll(data, "DejaVu Serif", "Fixture Face");
  ReplaceAll(data, Utf16Be("DejaVu Serif"), Utf16Be("Fixture Face"));
  return data;
}

void Put16(std::string& s, size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A Windows 2.0 .FNT raster font, 12 points at 96 DPI (a 16-pixel em and cell), characters
// 0x20-0xFF, each 8 pixels wide. The glyph of byte b shows b in binary: row r (from the top)
// is filled when bit r is set, so a drawn glyph tells which byte the font was indexed with.
std::string RasterFont(const std::string& face) {
  constexpr int kFirst = 0x20, kLast = 0xFF, kCount = kLast - kFirst + 1;
  constexpr int kHeight = 16, kAscent = 13;
  constexpr size_t kHeader = 118;
  const size_t table = kHeader;
  const size_t name = table + 4 * (kCount + 1);
  const size_t bits = name + face.size() + 1;
  const size_t size = bits + static_cast<size_t>(kCount + 1) * kHeight;
  std::string f(size, '\0');
  Put16(f, 0, 0x0200);  // version
  Put32(f, 2, static_cast<std::uint32_t>(size));
  Put16(f, 66, 0);   // raster
  Put16(f, 68, 12);  // points
  Put16(f, 70, 96);  // vertical resolution
  Put16(f, 72, 96);  // horizontal resolution
  Put16(f, 74, kAscent);
  Put16(f, 83, 400);  // weight
  f[85] = 0;          // ANSI character set
  Put16(f, 86, 0);    // variable pitch
  Put16(f, 88, kHeight);
  Put16(f, 91, 8);  // average width
  Put16(f, 93, 8);  // maximum width
  f[95] = static_cast<char>(kFirst);
  f[96] = static_cast<char>(kLast);
  f[97] = static_cast<char>('?' - kFirst);  // default character
  f[98] = 0;                                // break character
  Put16(f, 99, 1);
  Put32(f, 105, static_cast<std::uint32_t>(name));
  Put32(f, 113, static_cast<std::uint32_t>(bits));
  for (int i = 0; i <= kCount; ++i) {
    const size_t glyph = bits + static_cast<size_t>(i) * kHeight;
    Put16(f, table + 4 * i, i < kCount ? 8 : 0);
    Put16(f, table + 4 * i + 2, static_cast<unsigned>(glyph));
    const unsigned byte = static_cast<unsigned>(kFirst + i);
    for (int r = 0; r < 8 && i < kCount; ++r) f[glyph + r] = (byte >> r) & 1 ? '\xFF' : '\0';
  }
  f.replace(name, face.size(), face);
  return f;
}

Surface Render(const std::string& face, int size, const std::string& text) {
  Surface s;
  s.width = 240;
  s.height = 40;
  s.pixels.assign(static_cast<size_t>(s.width) * s.height, clWhite);
  Canvas c(&s);
  c.font = Font{face, size, clBlack, 0};
  c.brush_style = BrushStyle::Clear;
  DrawText(c, 2, 2, text);
  return s;
}

TEST_F(FontFolder, TrueTypeWithAnotherExtensionIsFoundByFamilyWhileRegistered) {
  Write("misc/product.fnt", RenamedTrueType());
  const std::string text = "Orbit \xE9";
  const auto fallback = Render("DejaVu Sans", 12, text).pixels;
  const auto own = Render("DejaVu Serif", 12, text).pixels;
  ASSERT_NE(fallback, own);
  EXPECT_EQ(Render("Fixture Face", 12, text).pixels, fallback);

  ASSERT_TRUE(AddFontResource("misc\\product.fnt"));
  EXPECT_EQ(Render("Fixture Face", 12, text).pixels, own);

  // The file is kept by its full path: after a change of folder a size not drawn before (so
  // the file is opened now) still comes from it.
  app_->SetCurrentFolder((root_ / "misc").string() + "/");
  EXPECT_EQ(Render("Fixture Face", 15, text).pixels, Render("DejaVu Serif", 15, text).pixels);
  app_->SetCurrentFolder(root_.string() + "/");

  ASSERT_TRUE(RemoveFontResource("misc\\product.fnt"));
  EXPECT_EQ(Render("Fixture Face", 12, text).pixels, fallback);
  EXPECT_FALSE(RemoveFontResource("misc\\product.fnt"));
}

TEST_F(FontFolder, RegistrationsCountAndPathsResolveLikeStorePaths) {
  Write("misc/desc.fnt", RenamedTrueType());
  const auto own = Render("DejaVu Serif", 12, "Desc").pixels;
  ASSERT_TRUE(AddFontResource("misc\\desc.fnt"));
  ASSERT_TRUE(AddFontResource("MISC\\DESC.FNT"));  // the same file, as written on a CD
  ASSERT_TRUE(RemoveFontResource("misc\\desc.fnt"));
  EXPECT_EQ(Render("Fixture Face", 12, "Desc").pixels, own);
  ASSERT_TRUE(RemoveFontResource("misc\\desc.fnt"));
  EXPECT_NE(Render("Fixture Face", 12, "Desc").pixels, own);
}

TEST_F(FontFolder, RasterFontIsIndexedByCodePageByte) {
  Write("misc/hand.fnt", RasterFont("Fixture Raster"));
  ASSERT_TRUE(AddFontResource("misc\\hand.fnt"));
  Surface probe;
  Canvas measure(&probe);
  measure.font = Font{"Fixture Raster", 12, clBlack, 0};
  EXPECT_EQ(TextHeight(measure.font), 16);
  EXPECT_EQ(TextWidth(measure.font, "A\xE9z"), 24);

  for (unsigned byte : {0x41u, 0x65u, 0xE9u, 0xD1u, 0x80u, 0x9Fu, 0xFFu, 0x20u}) {
    const Surface s = Render("Fixture Raster", 12, std::string(1, static_cast<char>(byte)));
    unsigned decoded = 0;
    for (int r = 0; r < 8; ++r) decoded |= (s.At(2 + 3, 2 + r) == clBlack ? 1u : 0u) << r;
    EXPECT_EQ(decoded, byte);
    // A raster strike draws whole pixels only.
    for (Color c : s.pixels) ASSERT_TRUE(c == clBlack || c == clWhite);
  }
  EXPECT_TRUE(RemoveFontResource("misc\\hand.fnt"));
}

TEST_F(FontFolder, FilesThatHoldNoFontAreRefused) {
  Write("misc/text.fnt", "This is not a font file at all.\r\n");
  Write("misc/empty.fnt", "");
  std::string truncated = RasterFont("Fixture Broken");
  truncated.resize(60);
  Write("misc/short.fnt", truncated);
  for (const char* path :
       {"misc\\text.fnt", "misc\\empty.fnt", "misc\\short.fnt", "misc\\missing.fnt", "misc", ""}) {
    EXPECT_FALSE(AddFontResource(path)) << path;
    EXPECT_FALSE(RemoveFontResource(path)) << path;
  }
  // Text still draws.
  EXPECT_NE(Render("Tahoma", 8, "Still here").pixels, Render("Tahoma", 8, "").pixels);
}

}  // namespace
}  // namespace platform
