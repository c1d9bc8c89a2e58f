// The validator holds each room's zones against its lit picture: small fixture stores whose
// lit picture lights chosen blocks, each planting one fault, and zone suggestions that an
// author pastes into the room file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check.h"
#include "check/lit_zones.h"
#include "formats/sala.h"
#include "support/fixture_store.h"

namespace {

using fixture::Zone;
using platform::Rect;

constexpr platform::Color kUnlit = platform::Rgb(40, 60, 120);
constexpr platform::Color kLit = platform::Rgb(250, 220, 90);

// A store whose three entry rooms load; GAME and INSIDE have no zones and no lit difference.
// OUTSIDE has the zones given and a lit picture that differs from the unlit one inside `lit`
// (and by at most `noise` on every channel of every other pixel, in a checkerboard).
class LitStore {
 public:
  LitStore(const std::vector<Zone>& zones, const std::vector<Rect>& lit, int noise = 0,
           const std::string& room = "OUTSIDE") {
    store.WriteStandardFiles();
    for (const char* empty : {"INSIDE", "GAME"}) {
      store.WriteRoom(empty, empty, "-", "----", {});
      store.WriteRoomPictures(empty, kUnlit, kUnlit);
    }
    if (room != "OUTSIDE") {
      // Reached from OUTSIDE, which lights nothing itself.
      store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"O:NULL:" + room, 500, 10, 20, 20}});
      store.WriteRoomPictures("OUTSIDE", kUnlit, kUnlit);
      store.WriteBmp("rooms/OUTSIDE1.grf", 640, 480, [](int x, int y) {
        return Rect{500, 10, 519, 29}.Contains(x, y) ? kLit : kUnlit;
      });
    }
    store.WriteRoom(room, "Room", "-", "----", zones);
    store.WriteBmp("rooms/" + room + "0.grf", 640, 480, kUnlit);
    store.WriteBmp("rooms/" + room + "1.grf", 640, 480, [&](int x, int y) {
      for (const Rect& r : lit)
        if (r.Contains(x, y)) return kLit;
      const int d = (x + y) % 2 ? noise : -noise;
      return platform::Rgb(40 + d, 60 + d, 120 + d);
    });
    store.WriteBmp("rooms/" + room + ".grf", 640, 480, kUnlit);
  }

  // The problems about the lit pictures, as "LINE: TEXT".
  std::vector<std::string> LitProblems() const {
    std::vector<std::string> out;
    const check::Report report = check::CheckStore(store.Root());
    for (const check::Problem& p : report.problems) {
      const bool lit = p.text.find("lights nothing") != std::string::npos ||
                       p.text.find("lights part of a region") != std::string::npos ||
                       p.text.find("lit, but no zone") != std::string::npos;
      if (!lit) continue;
      EXPECT_TRUE(p.warning) << p.text;
      out.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.text);
    }
    return out;
  }

  fixture::FixtureStore store;
};

struct LitCase {
  const char* name;
  std::vector<Zone> zones;
  std::vector<Rect> lit;
  int noise;
  std::vector<std::string> expected;  // each a part of one problem, in report order
};

// A zone at (x, y) of w x h lights the block x..x+w-2, y..y+h-2.
std::vector<LitCase> Cases() {
  return {
      {"zone on its lit block", {Zone{"N", 100, 100, 51, 41}}, {Rect{100, 100, 150, 140}}, 0, {}},
      {"dithering inside the tolerance",
       {Zone{"N", 100, 100, 51, 41}},
       {Rect{100, 100, 150, 140}},
       check::kLitTolerance,
       {}},
      {"zone over nothing lit",
       {Zone{"N", 100, 100, 51, 41}, Zone{"N", 300, 50, 40, 30}},
       {Rect{100, 100, 150, 140}},
       0,
       {"rooms/OUTSIDE.map:8: zone \"B\" (x 300-338, y 50-78) lights nothing: "
        "rooms/OUTSIDE0.grf and rooms/OUTSIDE1.grf do not differ in its block"}},
      {"zone over half of its block",
       {Zone{"N", 100, 100, 26, 41}},
       {Rect{100, 100, 150, 140}},
       0,
       {"rooms/OUTSIDE.map:4: zone \"A\" (x 100-124, y 100-139) lights part of a region: 1000 "
        "of its 2000 lit pixels (50%) lie outside every zone (region x 100-149, y 100-139)"}},
      {"lit block that no zone reaches",
       {Zone{"N", 100, 100, 51, 41}},
       {Rect{100, 100, 150, 140}, Rect{400, 60, 420, 90}},
       0,
       {"rooms/OUTSIDE.map:0: lit, but no zone: a region of 600 lit pixels at x 400-419, y "
        "60-89 in rooms/OUTSIDE1.grf that no zone reaches"}},
      // Below the minimum region: noise, whoever drew it.
      {"speck of 63 pixels", {}, {Rect{400, 60, 409, 67}}, 0, {}},
      {"speck of 64 pixels",
       {},
       {Rect{400, 60, 408, 68}},
       0,
       {"lit, but no zone: a region of 64 lit pixels at x 400-407, y 60-67"}},
      // One lit area that two zones share between them is not cut by either.
      {"two zones sharing one region",
       {Zone{"N", 100, 100, 26, 41}, Zone{"N", 125, 100, 26, 41}},
       {Rect{100, 100, 150, 140}},
       0,
       {}},
      // A sliver outside the zone (an outline drawn a pixel too wide) is no cut.
      {"outline one pixel wider than the block",
       {Zone{"N", 101, 101, 49, 39}},
       {Rect{100, 100, 150, 140}},
       0,
       {}},
      // The name panel covers its strip in an ordinary room: nothing there is seen lit.
      {"lit area under the name panel", {}, {Rect{20, 400, 120, 460}}, 0, {}},
  };
}

TEST(CheckLitZones, EachPlantedFaultIsAWarningAtTheZonesLine) {
  for (const LitCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const LitStore s(c.zones, c.lit, c.noise);
    const std::vector<std::string> found = s.LitProblems();
    ASSERT_EQ(found.size(), c.expected.size()) << ::testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_NE(found[i].find(c.expected[i]), std::string::npos) << found[i];
  }
}

// A pop-up room has no name panel: its whole picture counts.
TEST(CheckLitZones, APopupsCornerCounts) {
  const LitStore s({}, {Rect{20, 400, 120, 460}}, 0, "_POP");
  const std::vector<std::string> found = s.LitProblems();
  ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
  EXPECT_NE(found[0].find("rooms/_POP.map:0: lit, but no zone: a region of 6000 lit pixels at x "
                          "20-119, y 400-459 in rooms/_POP1.grf"),
            std::string::npos)
      << found[0];
}

// Warnings count for the exit status only when strict; the JSON report carries them.
TEST(CheckLitZones, WarningsCountOnlyWhenStrictAndReachTheJson) {
  const LitStore s({Zone{"N", 300, 50, 40, 30}}, {});
  const check::Report report = check::CheckStore(s.store.Root());
  EXPECT_EQ(report.Errors(), 0) << check::FormatText(report);
  EXPECT_EQ(report.Warnings(), 1) << check::FormatText(report);
  EXPECT_TRUE(report.Clean());
  EXPECT_FALSE(report.Clean(true));
  const std::string json = check::FormatJson(report);
  EXPECT_NE(
      json.find("{\"file\": \"rooms/OUTSIDE.map\", \"line\": 4, \"problem\": \"zone \\\"A\\\" "
                "(x 300-338, y 50-78) lights nothing"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("\"warning\": true"), std::string::npos) << json;
}

// The suggestion is one record per unreached region, in the room file's syntax; pasted into
// the room file it leaves nothing unreached and nothing cut.
TEST(CheckLitZones, SuggestedZonesCoverTheUnreachedRegions) {
  LitStore s({Zone{"N", 100, 100, 51, 41}},
             {Rect{100, 100, 150, 140}, Rect{400, 60, 420, 90}, Rect{600, 300, 640, 330}});
  const std::string suggested = check::SuggestZones(s.store.Root(), "OUTSIDE");
  EXPECT_EQ(suggested, "N\r\n400 060\r\n021 031\r\n\r\nN\r\n600 300\r\n040 031\r\n\r\n");
  const std::string room = s.store.ReadBytes("rooms/OUTSIDE.map");
  s.store.WriteText("rooms/OUTSIDE.map", room + suggested);
  EXPECT_EQ(s.LitProblems(), std::vector<std::string>{});
  EXPECT_EQ(check::SuggestZones(s.store.Root(), "OUTSIDE"), "");
  // The records read back as the store reads them: command N, an empty hint.
  const formats::RevisionSala read =
      formats::RevisaSala(s.store.Path("rooms/OUTSIDE.map"), "rooms\\OUTSIDE.map");
  ASSERT_EQ(read.zonas.size(), 3u);
  EXPECT_TRUE(read.fallos.empty());
  EXPECT_EQ(read.zonas[1].orden, "N");
  EXPECT_EQ(read.zonas[1].ayuda, "");
  EXPECT_EQ(check::LitBlock(read.zonas[1]), (Rect{400, 60, 420, 90}));
}

TEST(CheckLitZones, SuggestingForARoomThatDoesNotLoadRaisesItsError) {
  LitStore s({}, {});
  EXPECT_THROW(check::SuggestZones(s.store.Root(), "NOWHERE"), std::exception);
  s.store.WriteText("rooms/OUTSIDE1.grf", "not a picture");
  EXPECT_THROW(check::SuggestZones(s.store.Root(), "OUTSIDE"), std::exception);
  s.store.WriteRoom("SHOP", "Shop", "boats", "----", {});
  EXPECT_THROW(check::SuggestZones(s.store.Root(), "SHOP"), std::runtime_error);
}

}  // namespace
