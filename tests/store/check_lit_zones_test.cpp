// The validator holds each room's zones against its lit picture: small fixture stores whose
// lit picture lights chosen blocks, each planting one fault, and zone suggestions that an
// author pastes into the room file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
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

// The comparison as it reads, zone by zone: every zone's block walked for the covered pixels,
// for a lit pixel and for the regions it meets. The checker must give the same result.
check::LitZones CompareZoneByZone(const platform::Bitmap& unlit, const platform::Bitmap& lit,
                                  const std::vector<check::ZoneBlock>& zones,
                                  const Rect& left_out) {
  check::LitZones result;
  const platform::Surface& a = unlit.GetSurface();
  const platform::Surface& b = lit.GetSurface();
  const int w = a.width, h = a.height;
  const auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
  const auto differs = [](platform::Color p, platform::Color q) {
    return std::abs(platform::RedOf(p) - platform::RedOf(q)) > check::kLitTolerance ||
           std::abs(platform::GreenOf(p) - platform::GreenOf(q)) > check::kLitTolerance ||
           std::abs(platform::BlueOf(p) - platform::BlueOf(q)) > check::kLitTolerance;
  };
  std::vector<char> on(static_cast<size_t>(w) * h), covered(on.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      on[at(x, y)] = !left_out.Contains(x, y) && differs(a.At(x, y), b.At(x, y));
  const Rect screen{0, 0, w, h};
  for (const check::ZoneBlock& z : zones) {
    const Rect r = z.block.Intersect(screen);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) covered[at(x, y)] = 1;
  }
  std::vector<int> label(on.size(), -1);
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (!on[at(x0, y0)] || label[at(x0, y0)] != -1) continue;
      const int id = static_cast<int>(result.regions.size());
      check::LitRegion region;
      region.box = {x0, y0, x0 + 1, y0 + 1};
      std::vector<size_t> stack{at(x0, y0)}, members;
      label[at(x0, y0)] = id;
      while (!stack.empty()) {
        const size_t p = stack.back();
        stack.pop_back();
        members.push_back(p);
        const int x = static_cast<int>(p % w), y = static_cast<int>(p / w);
        region.box = {std::min(region.box.left, x), std::min(region.box.top, y),
                      std::max(region.box.right, x + 1), std::max(region.box.bottom, y + 1)};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !on[at(nx, ny)] ||
                label[at(nx, ny)] != -1)
              continue;
            label[at(nx, ny)] = id;
            stack.push_back(at(nx, ny));
          }
      }
      region.pixels = static_cast<int>(members.size());
      if (region.pixels < check::kMinLitRegion) {
        for (const size_t p : members) label[p] = -2;
        continue;
      }
      for (const size_t p : members) (covered[p] ? region.reached = true : ++region.outside);
      result.regions.push_back(region);
    }
  for (const check::ZoneBlock& z : zones) {
    const Rect r = z.block.Intersect(screen);
    bool any = false;
    std::set<int> met;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        any |= on[at(x, y)] != 0;
        if (label[at(x, y)] >= 0) met.insert(label[at(x, y)]);
      }
    if (!any) result.dark.push_back(z.index);
    for (const int id : met) {
      const check::LitRegion& region = result.regions[static_cast<size_t>(id)];
      if (region.outside >= check::kMinLitRegion &&
          region.outside * 100LL >= region.pixels * 1LL * check::kOutsideShare)
        result.cuts.push_back({z.index, id});
    }
  }
  return result;
}

std::string Summary(const check::LitZones& l) {
  std::string s;
  for (const check::LitRegion& r : l.regions)
    s += "region " + check::BoxText(r.box) + " " + std::to_string(r.pixels) + "/" +
         std::to_string(r.outside) + (r.reached ? " reached\n" : "\n");
  for (const int d : l.dark) s += "dark " + std::to_string(d) + "\n";
  for (const check::LitCut& c : l.cuts)
    s += "cut " + std::to_string(c.zone) + " " + std::to_string(c.region) + "\n";
  return s;
}

// Random lit blocks and random zones, some the same, some off the picture or of no size.
TEST(CheckLitZones, ComparisonMatchesZoneByZone) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    platform::Bitmap unlit(640, 480), lit(640, 480);
    for (platform::Color& c : unlit.GetSurface().pixels) c = kUnlit;
    lit = unlit;
    for (int i = between(1, 25); i > 0; --i) {
      const int x = between(0, 620), y = between(0, 460);
      lit.GetCanvas().brush_color = kLit;
      lit.GetCanvas().FillRect(Rect{x, y, x + between(1, 120), y + between(1, 90)});
    }
    std::vector<check::ZoneBlock> zones;
    for (int i = between(0, 60); i > 0; --i) {
      if (!zones.empty() && between(0, 4) == 0) {
        zones.push_back(
            {static_cast<int>(zones.size()), zones[between(0, zones.size() - 1)].block});
        continue;
      }
      const int x = between(-40, 660), y = between(-40, 500);
      zones.push_back(
          {static_cast<int>(zones.size()), Rect{x, y, x + between(-2, 200), y + between(-2, 150)}});
    }
    const Rect left_out = seed % 3 ? Rect{0, 368, 416, 480} : Rect{};
    EXPECT_EQ(Summary(check::CompareLit(unlit, lit, zones, left_out)),
              Summary(CompareZoneByZone(unlit, lit, zones, left_out)));
  }
}

// A room file of very many full-screen zones costs about one picture, not one per zone
// (zone by zone, 200,000 zones took minutes).
TEST(CheckLitZones, ManyFullScreenZonesCostAboutOnePicture) {
  platform::Bitmap unlit(640, 480), lit(640, 480);
  for (platform::Color& c : unlit.GetSurface().pixels) c = kUnlit;
  lit = unlit;
  lit.GetCanvas().brush_color = kLit;
  lit.GetCanvas().FillRect(Rect{10, 10, 300, 200});
  lit.GetCanvas().FillRect(Rect{300, 210, 600, 300});
  std::vector<check::ZoneBlock> zones;
  // The wide zones reach into the right block, most of which lies outside every zone.
  for (int i = 0; i < 200000; ++i)
    zones.push_back({i, i % 2 ? Rect{0, 0, 350, 479} : Rect{0, 0, 200, 479}});
  const auto start = std::chrono::steady_clock::now();
  const check::LitZones light = check::CompareLit(unlit, lit, zones);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  EXPECT_EQ(light.cuts.size(), 100000u);
  EXPECT_TRUE(light.dark.empty());
}

// Each zone of a large room with its own warning: the report takes each once, at a cost that
// grows with their number (looked up one by one among all before, 120,000 took half a minute).
TEST(CheckLitZones, ManyWarningsCostTheirNumber) {
  std::vector<Zone> zones(120000, Zone{"N", 0, 300, 100, 100});
  LitStore s(zones, {Rect{0, 300, 99, 399}});
  const auto start = std::chrono::steady_clock::now();
  const check::Report report = check::CheckStore(s.store.Root());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 15.0);
  size_t strip = 0;
  for (const check::Problem& p : report.problems)
    strip += p.text.find("reaches into the name panel") != std::string::npos;
  EXPECT_EQ(strip, zones.size());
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
