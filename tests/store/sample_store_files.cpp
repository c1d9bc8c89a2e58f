// The files of the generated sample store: complete, deterministic, and drawn so that the
// store's lit/unlit copies and strip fonts fit the places where the program uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include "formats/ficheros.h"
#include "platform/clips/clip_decoder.h"
#include "platform/pictures/bitmap.h"
#include "platform/pictures/bitmap_decode.h"
#include "storegen/storegen.h"
#include "support/sample_store.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Rect;
using testing_support::ReadFile;

// The suite builds one sample store before its first test and shares it through a static member,
// since generating it for each test would repeat the same work. Tests must therefore only read
// inside the folder. A test that writes has to do so elsewhere, or the tests after it would see
// its changes.
class SampleStoreFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = std::make_unique<testing_support::SampleStore>(); }
  // The reset destroys the store at the end of the suite instead of leaving it to the destruction
  // of statics at program exit.
  static void TearDownTestSuite() { sample_.reset(); }
  static const fs::path& Folder() { return sample_->Path(); }
  // Takes a path relative to the store's root, with forward slashes, and gives a full one as a
  // string.
  static std::string P(const std::string& relative) { return (Folder() / relative).string(); }
  static Bitmap Load(const std::string& relative) {
    Bitmap b;
    b.LoadFromFile(P(relative));
    return b;
  }
  static inline std::unique_ptr<testing_support::SampleStore> sample_;
};

// Every block of a that differs from b lies inside one of the rectangles, and each rectangle
// differs almost everywhere.
void ExpectDifferOnlyInside(const Bitmap& a, const Bitmap& b, const std::vector<Rect>& rects,
                            const std::string& what) {
  // Equal sizes are needed before the loop, because both pictures are indexed with the bounds of
  // a. A failed ASSERT leaves only this helper, so the calling test carries on.
  ASSERT_EQ(a.Width(), b.Width()) << what;
  ASSERT_EQ(a.Height(), b.Height()) << what;
  // Stray pixels are counted and reported once, so that a badly wrong picture gives a single
  // message instead of thousands. How much changes inside the rectangles is for callers to measure
  // with Differing.
  int stray = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      bool inside =
          std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(x, y); });
      if (!inside && a.Pixel(x, y) != b.Pixel(x, y)) ++stray;
    }
  EXPECT_EQ(stray, 0) << what << ": pixels differ outside the lit blocks";
}

// Counts the unequal pixels of r, each comparison adding 0 or 1. Right and bottom are exclusive:
// {0, 0, 49, 129} covers columns 0 to 48 and rows 0 to 128. Sizes aren't compared here, so r must
// fit both pictures.
int Differing(const Bitmap& a, const Bitmap& b, const Rect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

// Compares the block ra of a with the equally large block of b whose top left corner is (bx, by),
// and stops at the first unequal pixel. An empty ra gives true.
bool SameBlock(const Bitmap& a, const Rect& ra, const Bitmap& b, int bx, int by) {
  for (int y = ra.top; y < ra.bottom; ++y)
    for (int x = ra.left; x < ra.right; ++x)
      if (a.Pixel(x, y) != b.Pixel(bx + x - ra.left, by + y - ra.top)) return false;
  return true;
}

// The files that the store opens by fixed names, written out here as the store's layout has
// them: the generator wrote each, and the program's lists name exactly these.
TEST_F(SampleStoreFiles, TheFixedFilesAreThereByTheNamesTheProgramOpens) {
  // This list is kept by hand on purpose: taken from the program's own lists, it would agree with
  // them whatever they said. A new fixed file has to be added here as well.
  const std::set<std::string> layout = {
      "misc/descarr0.grf", "misc/descarr1.grf",  "misc/arrows.grf",    "misc/prodarr0.grf",
      "misc/prodarr1.grf", "misc/panel0.grf",    "misc/panel1.grf",    "misc/product.fnt",
      "misc/desc.fnt",     "misc/hand.fnt",      "misc/dialog0.grf",   "misc/dialog1.grf",
      "misc/dialogb0.grf", "misc/dialogb1.grf",  "misc/dialogw0.grf",  "misc/dialogw1.grf",
      "misc/carlisle.ftf", "misc/lcarlisle.ftf", "misc/hand.ftf",      "misc/led0.grf",
      "misc/led1.grf",     "rooms/gmenu.grf",    "rooms/ma0.grf",      "rooms/ma1.grf",
      "rooms/base.grf",    "rooms/product.grf",  "Sonidos/casqui.wav",
  };
  for (const std::string& file : layout) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(fs::is_regular_file(Folder() / file));
    EXPECT_GT(fs::file_size(Folder() / file), 0u);
  }
  std::set<std::string> named;
  // The program's lists may write paths with backslashes, while the layout above uses forward
  // slashes. The parameter is taken by value because the replacement changes it.
  auto add = [&](std::string store_path) {
    std::replace(store_path.begin(), store_path.end(), '\\', '/');
    named.insert(store_path);
  };
  for (const char* f : formats::kImagenesPreparacion) add(f);
  for (const char* f : formats::kFicherosFuente) add(f);
  for (const formats::ImagenFija& f : formats::kImagenesDialogos) add(f.ruta);
  for (const char* f : formats::kFuentesTira) add(f);
  for (const char* f : formats::kMarcasEleccion) add(f);
  add(formats::kFondoCatalogo);
  add(formats::kFondoProducto);
  add(formats::kSonidoClic);
  // Comparing whole sets catches both a name the program has and the layout lacks, and the
  // reverse. A file named in two lists counts once.
  EXPECT_EQ(named, layout);
}

TEST_F(SampleStoreFiles, PicturesHaveTheSizesTheProgramExpects) {
  struct Case {
    std::string path;
    int w, h;
  };
  std::vector<Case> cases = {
      {"misc/panel0.grf", 416, 112},   {"misc/panel1.grf", 416, 112},
      {"misc/arrows.grf", 40, 480},    {"misc/prodarr0.grf", 49, 129},
      {"misc/prodarr1.grf", 49, 129},  {"misc/descarr0.grf", 24, 55},
      {"misc/descarr1.grf", 24, 55},   {"misc/led0.grf", 14, 14},
      {"misc/led1.grf", 14, 14},       {"misc/dialog0.grf", 300, 100},
      {"misc/dialog1.grf", 300, 100},  {"misc/dialogb0.grf", 300, 100},
      {"misc/dialogb1.grf", 300, 100}, {"misc/dialogw0.grf", 450, 283},
      {"misc/dialogw1.grf", 450, 283}, {"rooms/base.grf", 640, 480},
      {"rooms/product.grf", 640, 480}, {"rooms/gmenu.grf", 640, 480},
      {"rooms/ma0.grf", 15, 13},       {"rooms/ma1.grf", 15, 13},
  };
  const storegen::Layout& l = storegen::SampleLayout();
  for (const std::string& p : l.pictures) cases.push_back({"misc/" + p + ".grf", 640, 480});
  for (const storegen::Room& r : l.rooms) {
    // Only rooms with "-" as their catalogue have pictures of their own, an unlit one ending in 0
    // and a lit one ending in 1. Catalogue rooms are skipped.
    if (r.catalogue != "-") continue;
    cases.push_back({"rooms/" + r.name + "0.grf", 640, 480});
    cases.push_back({"rooms/" + r.name + "1.grf", 640, 480});
    // A leading underscore marks a pop-up room, which has no plain picture without a digit.
    if (r.name[0] != '_') cases.push_back({"rooms/" + r.name + ".grf", 640, 480});
  }
  // Each item needs two pictures under its catalogue's folder, both named by the item's key: a
  // small one in size1 and a large one in size2.
  for (const storegen::Catalogue& c : l.catalogues)
    for (const storegen::Item& i : c.items) {
      cases.push_back({"database/" + c.folder + "/size1/" + i.key + ".grf", 130, 100});
      cases.push_back({"database/" + c.folder + "/size2/" + i.key + ".grf", 300, 220});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Bitmap b = Load(c.path);
    EXPECT_EQ(b.Width(), c.w);
    EXPECT_EQ(b.Height(), c.h);
  }
  EXPECT_TRUE(fs::is_directory(Folder() / "GAME"));
}

// Every picture of the store read row by row both ways: the portable way that machines
// without the x86 fast way take gives the same pixels.
TEST_F(SampleStoreFiles, PicturesReadTheSameTheFastAndThePortableWay) {
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
    const std::string ext = entry.path().extension().string();
    // Strip fonts end in .ftf but are bitmaps too, so they go through the same check as the .grf
    // pictures.
    if (ext != ".grf" && ext != ".ftf") continue;
    const std::string file = ReadFile(entry.path());
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    platform::CheckedBmp c = platform::CheckBmp(data, file.size());
    // Both converters read 24-bit rows, so another depth has to stop the test before any row is
    // handed to them.
    ASSERT_EQ(c.bits, 24u) << entry.path();
    std::vector<platform::Color> fast(c.width), portable(c.width);
    for (int y = 0; y < c.height; ++y) {
      // Rows are taken in the order they have in the file. Whether that is top down or bottom up
      // doesn't matter, as both converters get the same bytes.
      const unsigned char* row = data + c.pixels_at + c.stride * static_cast<size_t>(y);
      platform::ConvertRow24(row, fast.data(), c.width);
      platform::ConvertRow24Portable(row, portable.data(), c.width);
      ASSERT_EQ(fast, portable) << entry.path() << " row " << y;
    }
    ++pictures;
  }
  // Without a lower bound the test would pass on an empty folder, where the loop compares nothing.
  EXPECT_GT(pictures, static_cast<int>(storegen::SampleLayout().rooms.size()));
}

TEST_F(SampleStoreFiles, LitRoomsDifferExactlyInsideTheirZones) {
  for (const storegen::Room& r : storegen::SampleLayout().rooms) {
    if (r.catalogue != "-") continue;
    SCOPED_TRACE(r.name);
    Bitmap unlit = Load("rooms/" + r.name + "0.grf"), lit = Load("rooms/" + r.name + "1.grf");
    std::vector<Rect> blocks;
    // Zones hold a size and Rect holds edges, and the lit block ends one short of the zone. A zone
    // with x 10 and w 20 gives right 29, so Differing looks at columns 10 to 28.
    for (const storegen::Zone& z : r.zones)
      blocks.push_back({z.x, z.y, z.x + z.w - 1, z.y + z.h - 1});
    ExpectDifferOnlyInside(unlit, lit, blocks, r.name);
    // More than nine tenths of each block must change, in whole-number arithmetic: for a block of
    // 171 pixels the limit is 1539 / 10 = 153, so at least 154 must differ.
    for (const Rect& b : blocks)
      EXPECT_GT(Differing(unlit, lit, b), b.Width() * b.Height() * 9 / 10);
    if (r.name[0] == '_') {
      EXPECT_FALSE(fs::exists(P("rooms/" + r.name + ".grf")));
    } else {
      // The plain picture of an ordinary room must equal its unlit copy pixel for pixel, or
      // swapping one for the other would show a change where no zone is lit.
      Bitmap background = Load("rooms/" + r.name + ".grf");
      EXPECT_EQ(Differing(unlit, background, Rect{0, 0, 640, 480}), 0);
    }
  }
}

TEST_F(SampleStoreFiles, PanelButtonsLightOnlyInsideTheirBlocks) {
  Bitmap unlit = Load("misc/panel0.grf"), lit = Load("misc/panel1.grf");
  // The order matters: the first three are the wide buttons on the left, and the room buttons
  // start at index 3, where the overlap loop below begins.
  const std::vector<Rect> buttons = {{10, 61, 61, 106},  {69, 61, 123, 106}, {128, 61, 182, 106},
                                     {226, 37, 246, 53}, {245, 50, 270, 65}, {223, 62, 250, 84},
                                     {202, 49, 227, 65}};
  ExpectDifferOnlyInside(unlit, lit, buttons, "panel");
  for (const Rect& b : buttons) EXPECT_GT(Differing(unlit, lit, b), 20);
  // The room buttons overlap at their edges: what one button's lit block copies of its
  // neighbour must not light the neighbour.
  for (size_t i = 3; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      // The first two room buttons, {226, 37, 246, 53} and {245, 50, 270, 65}, share {245, 50,
      // 246, 53}, which is one column of three pixels. Those must look alike in both pictures.
      Rect shared = buttons[i].Intersect(buttons[j]);
      if (!shared.Empty()) {
        EXPECT_EQ(Differing(unlit, lit, shared), 0) << i << " and " << j;
      }
    }
  // See-through outside the shape, solid below the wave of its top edge, and the title plate
  // and hint line in place.
  EXPECT_EQ(unlit.Pixel(0, 0), platform::clFuchsia);
  EXPECT_EQ(unlit.Pixel(415, 0), platform::clFuchsia);
  for (int x = 0; x < 416; ++x) {
    // Row 111 is the last of the 112 rows, so the panel has to be solid across its full width down
    // to the bottom.
    EXPECT_NE(unlit.Pixel(x, 111), platform::clFuchsia);
    EXPECT_NE(unlit.Pixel(x, 50), platform::clFuchsia);
  }
}

TEST_F(SampleStoreFiles, CataloguePagesMatchTheCopiesTheProgramMakes) {
  Bitmap base = Load("rooms/base.grf"), product = Load("rooms/product.grf");
  Bitmap panel = Load("misc/panel0.grf"), panel_lit = Load("misc/panel1.grf");
  // The back, exit and web buttons: lit from the lit panel, unlit from the catalogue
  // background, which must show the unlit panel at the same place on both pages.
  const Rect screen_buttons[3] = {{10, 438, 63, 480}, {69, 438, 123, 480}, {128, 438, 182, 480}};
  for (const Rect& r : screen_buttons) {
    // Subtracting 375 turns a screen row into a panel row, so row 438 of the page is compared with
    // row 63 of the panel. Columns are the same in both.
    EXPECT_TRUE(SameBlock(base, r, panel, r.left, r.top - 375));
    EXPECT_TRUE(SameBlock(product, r, base, r.left, r.top));
    // The page must also differ from the lit panel. Otherwise a button that looks the same lit and
    // unlit would pass the checks above.
    EXPECT_FALSE(SameBlock(base, r, panel_lit, r.left, r.top - 375));
  }
  // Page arrows: unlit on the background where the lit ones are copied.
  Bitmap arrows = Load("misc/arrows.grf");
  // The arrow strip is as tall as the screen and uses its row numbers, so only the column shifts,
  // from 600 to 0.
  EXPECT_FALSE(SameBlock(base, Rect{600, 86, 639, 152}, arrows, 0, 86));
  EXPECT_FALSE(SameBlock(base, Rect{600, 421, 639, 479}, arrows, 0, 421));
  // Product and description arrows: the product page holds the unlit pictures.
  Bitmap prod = Load("misc/prodarr0.grf"), desc = Load("misc/descarr0.grf");
  EXPECT_TRUE(SameBlock(product, Rect{589, 165, 638, 229}, prod, 0, 0));
  EXPECT_TRUE(SameBlock(product, Rect{526, 360, 550, 387}, desc, 0, 0));
  // The second description arrow starts at row 28 of its picture, since page row 388 is 28 below
  // row 360, where the first one starts.
  EXPECT_TRUE(SameBlock(product, Rect{526, 388, 550, 414}, desc, 0, 28));
  EXPECT_GT(Differing(prod, Load("misc/prodarr1.grf"), Rect{0, 0, 49, 129}), 500);
  EXPECT_GT(Differing(desc, Load("misc/descarr1.grf"), Rect{0, 0, 24, 55}), 200);
}

TEST_F(SampleStoreFiles, DialogButtonsAndWebChoicesLightOnlyInsideTheirBlocks) {
  for (const char* look : {"dialog", "dialogb"}) {
    SCOPED_TRACE(look);
    ExpectDifferOnlyInside(Load(std::string("misc/") + look + "0.grf"),
                           Load(std::string("misc/") + look + "1.grf"),
                           {{79, 65, 142, 96}, {159, 65, 222, 96}}, look);
  }
  const std::vector<Rect> choices = {{13, 7, 154, 97},     {155, 7, 296, 97},
                                     {298, 7, 439, 97},    {154, 98, 295, 188},
                                     {155, 188, 296, 278}, {298, 188, 439, 278}};
  Bitmap w0 = Load("misc/dialogw0.grf"), w1 = Load("misc/dialogw1.grf");
  ExpectDifferOnlyInside(w0, w1, choices, "web");
  for (const Rect& c : choices) EXPECT_GT(Differing(w0, w1, c), 1000);
}

TEST_F(SampleStoreFiles, StripFontsHaveEveryCellOnTheBackgroundTheyAreDrawnOn) {
  struct Case {
    std::string font;
    std::string picture;  // where the font is drawn
    Rect area;            // a flat part of that picture the glyph cells are copied onto
  };
  const Case cases[] = {
      {"misc/carlisle.ftf", "misc/panel0.grf", {6, 28, 200, 60}},
      {"misc/carlisle.ftf", "rooms/base.grf", {6, 403, 200, 435}},
      {"misc/lcarlisle.ftf", "misc/dialog0.grf", {4, 8, 296, 64}},
      {"misc/hand.ftf", "misc/dialogb0.grf", {4, 8, 296, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font + " on " + c.picture);
    Bitmap f = Load(c.font), where = Load(c.picture);
    // The top row of a strip font marks its cells: the pixel at column 0 gives the marker colour
    // and the one beside it the background colour.
    const platform::Color marker = f.Pixel(0, 0), background = f.Pixel(1, 0);
    std::vector<int> bounds = {0};
    for (int x = 1; x < f.Width(); ++x)
      if (f.Pixel(x, 0) == marker) bounds.push_back(x);
    // The 99 markers enclose 98 cells, one between each neighbouring pair, with a marker at column
    // 0 opening the first.
    ASSERT_EQ(bounds.size(), 99u);
    for (size_t k = 1; k < bounds.size(); ++k) {
      bool ink = false;
      // Only pixels strictly between two markers are searched, leaving out the first and last
      // rows. With markers at 0 and 9, cell 1 covers columns 1 to 8, and one pixel unlike the
      // background is enough.
      for (int y = 1; y < f.Height() - 1; ++y)
        for (int x = bounds[k - 1] + 1; x < bounds[k]; ++x) ink |= f.Pixel(x, y) != background;
      EXPECT_TRUE(ink) << "cell " << k << " is empty";
    }
    // The font's background colour has to match the picture exactly, or each copied cell would
    // show as a box around its letter.
    for (int y = c.area.top; y < c.area.bottom; ++y)
      for (int x = c.area.left; x < c.area.right; ++x)
        ASSERT_EQ(where.Pixel(x, y), background) << x << "," << y;
  }
}

TEST_F(SampleStoreFiles, ClickSoundAndClipsPlay) {
  std::string wav = ReadFile(Folder() / "Sonidos" / "casqui.wav");
  // A plain header takes 44 bytes, so a longer file has sound after it. The ASSERT also keeps the
  // fixed offsets read below within the string.
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  // Offsets 20 and 34 hold because the format chunk directly follows "WAVE", as checked above.
  // Both fields are little-endian, so this reads their low bytes.
  EXPECT_EQ(wav[20], 1);   // PCM
  EXPECT_EQ(wav[34], 16);  // bits per sample
  for (const std::string& name : storegen::SampleLayout().clips) {
    SCOPED_TRACE(name);
    platform::ClipDecoder clip(P("rooms/" + name + ".anm"));
    EXPECT_EQ(clip.Width(), 640);
    EXPECT_EQ(clip.Height(), 480);
    EXPECT_GE(clip.DurationSeconds(), 1.0);
    EXPECT_LE(clip.DurationSeconds(), 2.0);
    std::int16_t sound[2];
    EXPECT_EQ(clip.ReadAudio(sound, 2), 2u);
    platform::ClipDecoder::Frame frame;
    EXPECT_TRUE(clip.NextFrame(frame));
  }
}

TEST_F(SampleStoreFiles, RoomFilesUseEveryFeatureOfTheStore) {
  const storegen::Layout& l = storegen::SampleLayout();
  std::set<char> letters;
  // Each trait found in the layout adds a label here, and the list near the end names the labels
  // that must turn up. If the sample rooms lose a trait, the tests that walk them would quietly
  // stop covering it.
  std::set<std::string> features;
  for (const storegen::Room& r : l.rooms) {
    if (r.name[0] == '_') features.insert("popup");
    if (r.catalogue != "-") features.insert("catalogue " + r.title);
    // A button is '-' or a digit giving the index of the zone it runs, so '2' stands for zones[2].
    for (char b : r.buttons) features.insert(b == '-' ? "button unused" : "button used");
    for (size_t i = 0; i < r.zones.size(); ++i) {
      const storegen::Zone& z = r.zones[i];
      letters.insert(z.command[0]);
      if (z.marked) features.insert("marked");
      if (z.hint == "NULL") features.insert("no hint");
      // The panel covers columns 0 to 415 from row 368 down, as 480 - 112 = 368. A zone at y 350
      // with h 19 ends on row 368 and counts; with h 18 it ends on 367 and doesn't.
      if (z.x <= 415 && z.y + z.h - 1 >= 368) features.insert("panel corner");
      // The code is the character after the last colon. Without a colon, rfind gives npos, adding
      // 1 wraps to 0, and the label becomes "code S", which is not among those looked for.
      if (z.command[0] == 'S')
        features.insert(std::string("code ") + z.command[z.command.rfind(':') + 1]);
      // The test compares the first six characters with the first two plus "NULL", so "O:NULL" has
      // no clip, whatever follows it.
      if (std::string("OTV").find(z.command[0]) != std::string::npos)
        features.insert(z.command.substr(0, 6) == z.command.substr(0, 2) + "NULL" ? "no clip"
                                                                                  : "clip");
      for (size_t j = 0; j < i; ++j) {
        const storegen::Zone& o = r.zones[j];
        // Two zones overlap only if they share area. One with x 0 and w 10 and another starting at
        // x 10 merely touch, because 10 < 10 is false.
        if (z.x < o.x + o.w && o.x < z.x + z.w && z.y < o.y + o.h && o.y < z.y + z.h)
          features.insert("overlap");
      }
    }
    // Room files are read whole: the lines on disk hold what the layout says.
    std::string text = ReadFile(Folder() / "rooms" / (r.name + ".map"));
    // The 4 stands for two quotes, a carriage return and a line feed, so a title of five letters
    // takes nine characters.
    EXPECT_EQ(text.substr(0, r.title.size() + 4), "\"" + r.title + "\"\r\n");
    // A room file has three lines of its own and four for each zone, which makes 11 for a room
    // with two zones.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              3 + 4 * static_cast<long>(r.zones.size()));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'),
              std::count(text.begin(), text.end(), '\n'));
  }
  // The letters are compared as a whole set, so a command letter new to the layout fails here
  // until it is added. The labels below need only be present.
  EXPECT_EQ(letters, (std::set<char>{'E', 'N', 'O', 'P', 'Q', 'S', 'T', 'V', 'W', 'X'}));
  for (const char* f :
       {"popup", "catalogue Boats", "catalogue Wakeboard", "button unused", "button used", "marked",
        "no hint", "panel corner", "code M", "code K", "clip", "no clip", "overlap"})
    EXPECT_TRUE(features.count(f)) << f;
  // Both counts start at zero, so a missing folder fails the minimums below just as a short
  // catalogue does.
  size_t boats = 0, boards = 0;
  for (const storegen::Catalogue& c : l.catalogues) {
    // The index splits its first four fields at ";".
    for (const storegen::Item& i : c.items)
      EXPECT_EQ((i.key + i.name + i.description).find(';'), std::string::npos) << i.key;
    if (c.folder == "boats") boats = c.items.size();
    if (c.folder == "wakeboard") boards = c.items.size();
  }
  EXPECT_GE(boats, 5u);
  EXPECT_GE(boards, 12u);
  EXPECT_GE(l.catalogues.size(), 3u);
}

TEST_F(SampleStoreFiles, GeneratingAgainGivesTheSameBytes) {
  fs::path again = Folder();
  // The suffix is joined to the folder's own name, which puts the second store beside the first.
  // Inside it, its files would be listed as part of the first.
  again += "-again";
  // Leftovers of an interrupted run would otherwise appear in the second listing as extra files.
  fs::remove_all(again);
  storegen::GenerateSampleStore(again.string());
  std::set<std::string> first, second;
  // Paths are taken relative to each root so that the two listings can be equal. Folders are
  // listed as well, so even an empty one has to be there both times.
  for (const auto& e : fs::recursive_directory_iterator(Folder()))
    first.insert(fs::relative(e.path(), Folder()).string());
  for (const auto& e : fs::recursive_directory_iterator(again))
    second.insert(fs::relative(e.path(), again).string());
  EXPECT_EQ(first, second);
  for (const std::string& f : first)
    if (fs::is_regular_file(Folder() / f)) {
      EXPECT_EQ(ReadFile(Folder() / f), ReadFile(again / f)) << f;
    }
  fs::remove_all(again);
}

}  // namespace
