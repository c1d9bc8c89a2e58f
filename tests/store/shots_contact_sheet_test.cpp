// The contact sheet (brindock-shots): on the generated sample store every zone of every room
// is an area of its room's image map with the zone's own rectangle; on a small store with a
// hostile room name, a missing entry room, a room named but missing, a broken room file and a
// product key with a "/", the page says so plainly, escapes everything and every link and
// picture it names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shots/contact_sheet.h"
#include "shots/html.h"
#include "storegen/storegen.h"
#include "support/fixture_store.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, strlen(from), to);
  return s;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// One area of a room's image map.
struct Area {
  std::string coords, href, title;
};

// A contact sheet as written, with the parts the tests look at.
struct Sheet {
  fs::path folder;
  std::string page;

  // Every id="..." of the page, unescaped.
  std::set<std::string> Ids() const {
    std::set<std::string> ids;
    static const std::regex id(" id=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator();
         ++it)
      ids.insert(Unescape((*it)[1]));
    return ids;
  }

  // The areas of one kind ("zone" or "panel") of the map of a room, in page order.
  std::vector<Area> Areas(const std::string& room, const std::string& kind = "zone") const {
    const std::string open = "<map name=\"map-" + shots::html::Id(room) + "\">";
    const size_t from = page.find(open);
    if (from == std::string::npos) return {};
    const std::string map = page.substr(from, page.find("</map>", from) - from);
    const std::regex area("<area class=\"" + kind +
                          "\" shape=\"rect\" coords=\"([^\"]*)\"(?: href=\"([^\"]*)\")? "
                          "title=\"([^\"]*)\"");
    std::vector<Area> areas;
    for (auto it = std::sregex_iterator(map.begin(), map.end(), area); it != std::sregex_iterator();
         ++it)
      areas.push_back({(*it)[1], Unescape((*it)[2]), Unescape((*it)[3])});
    return areas;
  }

  // The text of the section with this id, up to the section's end.
  std::string Section(const std::string& id) const {
    const size_t from = page.find("<section id=\"" + id + "\">");
    if (from == std::string::npos) return "";
    return page.substr(from, page.find("</section>", from) - from);
  }
};

Sheet MakeSheet(const std::string& store, const fs::path& out) {
  const shots::ContactSheetRun run = shots::MakeContactSheet(store, out.string());
  EXPECT_EQ(fs::path(run.page), out / "index.html");
  return {out, ReadFile(out / "index.html")};
}

// Every link and picture of the page: "#x" names an id of the page, anything else a file of
// the output folder (the URL decoded).
void ExpectLinksResolve(const Sheet& sheet) {
  const std::set<std::string> ids = sheet.Ids();
  static const std::regex link("(href|src)=\"([^\"]*)\"");
  int links = 0;
  for (auto it = std::sregex_iterator(sheet.page.begin(), sheet.page.end(), link);
       it != std::sregex_iterator(); ++it, ++links) {
    const std::string target = Unescape((*it)[2]);
    ASSERT_FALSE(target.empty());
    if (target[0] == '#') {
      EXPECT_TRUE(ids.count(PercentDecode(target.substr(1)))) << "no anchor for " << target;
    } else {
      EXPECT_EQ(target.find('/'), std::string::npos) << target;
      EXPECT_TRUE(fs::is_regular_file(sheet.folder / PercentDecode(target)))
          << "no file for " << target;
    }
  }
  EXPECT_GT(links, 20);
}

// --- The sample store.

class ContactSheetSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    store_ = std::make_unique<testing_support::SampleStore>();
    out_ = std::make_unique<TempDir>();
    sheet_ = std::make_unique<Sheet>(MakeSheet(store_->Path().string(), out_->Path() / "sheet"));
  }
  static void TearDownTestSuite() {
    sheet_.reset();
    out_.reset();
    store_.reset();
  }
  static inline std::unique_ptr<testing_support::SampleStore> store_;
  static inline std::unique_ptr<TempDir> out_;
  static inline std::unique_ptr<Sheet> sheet_;
};

TEST_F(ContactSheetSample, EveryZoneIsAnAreaWithTheZonesRectangle) {
  const std::set<std::string> ids = sheet_->Ids();
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    SCOPED_TRACE(room.name);
    EXPECT_TRUE(ids.count("room-" + room.name));
    if (room.catalogue != "-") continue;  // its pictures are its catalogue's pages
    const std::vector<Area> areas = sheet_->Areas(room.name);
    ASSERT_EQ(areas.size(), room.zones.size());
    for (size_t i = 0; i < areas.size(); ++i) {
      const storegen::Zone& z = room.zones[i];
      // The file's x, y, width, height; the area's right and bottom edges are exclusive.
      EXPECT_EQ(areas[i].coords, std::to_string(z.x) + "," + std::to_string(z.y) + "," +
                                     std::to_string(z.x + z.w) + "," + std::to_string(z.y + z.h));
      EXPECT_EQ(areas[i].title, std::string(1, static_cast<char>('A' + i)) + ": " + z.command +
                                    " - " + (z.hint == "NULL" ? "no hint" : z.hint));
    }
  }
}

TEST_F(ContactSheetSample, EveryCatalogueItemHasItsProductPage) {
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    if (room.catalogue == "-") continue;
    SCOPED_TRACE(room.name);
    for (const storegen::Catalogue& cat : storegen::SampleLayout().catalogues) {
      if (cat.folder != room.catalogue) continue;
      for (const storegen::Item& item : cat.items)
        EXPECT_NE(sheet_->Section("products")
                      .find("src=\"product-" + room.name + "-" + item.key + ".bmp\""),
                  std::string::npos)
            << item.key;
      const size_t pages = (cat.items.size() + 3) / 4;
      EXPECT_NE(sheet_->Section("catalogues")
                    .find("catalogue-" + room.name + "-page" + std::to_string(pages) + ".bmp"),
                std::string::npos);
    }
  }
}

TEST_F(ContactSheetSample, NothingMissingNothingUnreachedAndLinksResolve) {
  EXPECT_NE(sheet_->Section("missing").find("None"), std::string::npos);
  EXPECT_NE(sheet_->Section("unreached").find("None"), std::string::npos);
  // The sample's zones and lit pictures agree: no room needs its outlines.
  EXPECT_EQ(sheet_->page.find("-outlined"), std::string::npos);
  // The door clip, the notice-board picture and the exit question are shown and linked.
  for (const char* anchor : {"#clip-door", "#picture-poster", "#dialog-exit", "#game-menu"})
    EXPECT_NE(sheet_->page.find(std::string("href=\"") + anchor + "\""), std::string::npos)
        << anchor;
  ExpectLinksResolve(*sheet_);
}

// --- A small store made to break things.

const std::string kOdd = "a<b&\"c'";  // a room name made by hand

class ContactSheetOdd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    store_ = std::make_unique<fixture::FixtureStore>();
    const fixture::FixtureStore& s = *store_;
    s.WriteStandardFiles();
    s.WriteRoom("OUTSIDE", "Out", "-", "0---",
                {{"O:NULL:INSIDE", 10, 20, 100, 50, "In"},
                 {"T:NULL:NOWHERE", 300, 300, 0, 40, "Nowhere"},
                 {"Z", 630, 470, 10, 10, "<script>alert(1)</script>"},
                 {"E:nopicture", 0, 0, 5, 5},
                 {"O:NULL:CAT", 200, 100, 30, 30}});
    s.WriteRoomPictures("OUTSIDE");
    // The program finds rooms whatever their letter case.
    s.WriteRoom("INSIDE", "In", "-", "----", {{"T:NULL:outside", 1, 2, 3, 4, "Out & about"}});
    s.WriteRoomPictures("INSIDE");
    s.WriteRoom(kOdd, "Odd <i>title</i>", "-", "----",
                {{"S::A:K1", 50, 60, -5, 20, "Tom & \"Jerry\""}});
    s.WriteRoomPictures(kOdd);
    s.WriteRoom("BROKEN", "Broken", "-", "----", {{"O:NULL:INSIDE", 0, 0, 10, 10}},
                "N\r\n1x0 020\r\n010 010\r\nNULL\r\n");
    s.WriteRoom("CAT", "Cat", "cat", "----", {});
    s.WriteBaseDat("cat", {"one;First;Text;1;", "x/y;Second;Text;2;"});
    s.WriteItemPictures("cat", "one", fixture::Rgb(1, 2, 3), fixture::Rgb(4, 5, 6));
    s.WriteItemPictures("cat", "x/y", fixture::Rgb(1, 2, 3), fixture::Rgb(4, 5, 6));
    out_ = std::make_unique<TempDir>();
    sheet_ = std::make_unique<Sheet>(MakeSheet(s.Root(), out_->Path() / "sheet"));
  }
  static void TearDownTestSuite() {
    sheet_.reset();
    out_.reset();
    store_.reset();
  }
  static inline std::unique_ptr<fixture::FixtureStore> store_;
  static inline std::unique_ptr<TempDir> out_;
  static inline std::unique_ptr<Sheet> sheet_;
};

TEST_F(ContactSheetOdd, AreasMatchZonesAndLeadWhereTheCommandsGo) {
  struct Case {
    std::string room;
    size_t zone;
    std::string coords;
    std::string href;
  };
  const Case cases[] = {
      {"OUTSIDE", 0, "10,20,110,70", "#room-INSIDE"},
      // No width: an empty area, not one with its corners swapped.
      {"OUTSIDE", 1, "300,300,300,340", "#missing-NOWHERE"},
      {"OUTSIDE", 2, "630,470,640,480", "#zone-OUTSIDE-C"},  // unknown letter: its own row
      {"OUTSIDE", 3, "0,0,5,5", "#zone-OUTSIDE-D"},          // its picture is missing
      {"OUTSIDE", 4, "200,100,230,130", "#room-CAT"},
      {"INSIDE", 0, "1,2,4,6", "#room-OUTSIDE"},
      {kOdd, 0, "50,60,50,80", "#zone-" + shots::html::Id(kOdd) + "-A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room + " zone " + std::to_string(c.zone));
    const std::vector<Area> areas = sheet_->Areas(c.room);
    ASSERT_GT(areas.size(), c.zone);
    EXPECT_EQ(areas[c.zone].coords, c.coords);
    EXPECT_EQ(areas[c.zone].href, c.href);
  }
  EXPECT_EQ(sheet_->Areas("OUTSIDE")[2].title, "C: Z - <script>alert(1)</script>");

  // The name panel (112 high, so from y 368) comes first: room button 1 runs zone A, and its
  // corner takes the pointer from the zones; a pop-up has no panel.
  const std::vector<Area> panel = sheet_->Areas("OUTSIDE", "panel");
  const auto button1 = std::find_if(panel.begin(), panel.end(), [](const Area& a) {
    return a.title.rfind("Panel button 1: zone A: O:NULL:INSIDE", 0) == 0;
  });
  ASSERT_NE(button1, panel.end());
  EXPECT_EQ(button1->coords, "226,405,247,422");
  EXPECT_EQ(button1->href, "#room-INSIDE");
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back().coords, "0,368,416,480");
  EXPECT_EQ(panel.back().href, "");
  const std::string page = sheet_->page;
  EXPECT_LT(page.find("coords=\"0,368,416,480\""), page.find("<area class=\"zone\""));
  EXPECT_EQ(sheet_->Areas(kOdd)[0].title, "A: S::A:K1 - Tom & \"Jerry\"");
}

TEST_F(ContactSheetOdd, MissingAndUnreachedRoomsAreListedPlainly) {
  const std::string missing = sheet_->Section("missing");
  // The entry room GAME has no file; NOWHERE is named by zone B of OUTSIDE.
  EXPECT_NE(missing.find("<li id=\"missing-GAME\">"), std::string::npos) << missing;
  EXPECT_NE(missing.find("it is an entry room"), std::string::npos);
  EXPECT_NE(missing.find("<li id=\"missing-NOWHERE\">"), std::string::npos);
  EXPECT_NE(missing.find("href=\"#zone-OUTSIDE-B\""), std::string::npos);

  const std::string unreached = sheet_->Section("unreached");
  for (const std::string& room : {kOdd, std::string("BROKEN")})
    EXPECT_NE(unreached.find("href=\"#room-" + shots::html::Id(room) + "\""), std::string::npos)
        << room;
  for (const char* room : {"OUTSIDE", "INSIDE", "CAT"})
    EXPECT_EQ(unreached.find(std::string("#room-") + room + "\""), std::string::npos) << room;

  // The broken room file says where it stops, and the page goes on to the next room.
  const size_t broken = sheet_->page.find("<article class=\"room\" id=\"room-BROKEN\">");
  ASSERT_NE(broken, std::string::npos);
  const std::string article =
      sheet_->page.substr(broken, sheet_->page.find("</article>", broken) - broken);
  EXPECT_NE(article.find("The room file stops being read at line 9: zone position: &#39;1x0&#39; "
                         "is not a valid integer value"),
            std::string::npos)
      << article;
  EXPECT_NE(sheet_->page.find("id=\"room-CAT\""), std::string::npos);
}

TEST_F(ContactSheetOdd, StoreTextIsEscapedAndFileNamesEncoded) {
  for (const char* raw : {"a<b", "<script>", "<i>", "\"Jerry\""})
    EXPECT_EQ(sheet_->page.find(raw), std::string::npos) << raw;
  EXPECT_NE(sheet_->page.find("a&lt;b&amp;&quot;c&#39;"), std::string::npos);
  EXPECT_NE(sheet_->page.find("Odd &lt;i&gt;title&lt;/i&gt;"), std::string::npos);
  // The room's picture is written under its own name and linked percent-encoded. Its lit
  // picture lights the whole screen and its one zone has no width: the page shows the copy
  // with that region outlined, and links the picture without outlines.
  EXPECT_TRUE(fs::is_regular_file(sheet_->folder / ("room-" + kOdd + ".bmp")));
  EXPECT_TRUE(fs::is_regular_file(sheet_->folder / ("room-" + kOdd + "-outlined.bmp")));
  EXPECT_NE(sheet_->page.find("src=\"room-a%3Cb%26%22c%27-outlined.bmp\""), std::string::npos);
  EXPECT_NE(sheet_->page.find("href=\"room-a%3Cb%26%22c%27.bmp\""), std::string::npos);
  // A "/" in a catalogue key stays inside the output folder.
  EXPECT_TRUE(fs::is_regular_file(sheet_->folder / "product-CAT-x%2Fy.bmp"));
  ExpectLinksResolve(*sheet_);
}

}  // namespace

namespace {

// Links planted in a shared output folder under the names the tool writes are replaced, never
// written through.
TEST(ContactSheetOutput, LinksInTheOutputFolderAreNeverWrittenThrough) {
  fixture::FixtureStore s;
  s.WriteStandardFiles();
  s.WriteRoom("OUTSIDE", "Out", "-", "----", {{"Z", 10, 20, 100, 50, "In"}});
  s.WriteRoomPictures("OUTSIDE");
  TempDir out;
  TempDir victims;
  const char* names[] = {"index.html", "room-OUTSIDE.bmp", "dialog-web.bmp"};
  for (const char* name : names) {
    victims.Write(name, "victim");
    fs::create_symlink(victims.Path() / name, out.Path() / name);
  }
  shots::MakeContactSheet(s.Root(), out.Path().string());
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(victims.Path() / name), "victim");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out.Path() / name)));
  }
}

}  // namespace
