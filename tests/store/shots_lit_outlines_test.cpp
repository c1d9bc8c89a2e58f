// The contact sheet outlines, on a room's picture, the lit regions that no zone reaches and
// the zones that light nothing, with a legend that says what each colour means.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pictures/bitmap.h"
#include "shots/contact_sheet.h"
#include "support/fixture_store.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using fixture::Zone;
using platform::Rect;

constexpr platform::Color kUnlit = platform::Rgb(40, 60, 120);
constexpr platform::Color kLit = platform::Rgb(250, 220, 90);

TEST(ContactSheetLit, UnreachedRegionsAndZonesThatLightNothingAreOutlined) {
  fixture::FixtureStore store;
  store.WriteStandardFiles();
  // Zone A on its lit block, zone B over nothing lit; a lit block that no zone reaches.
  store.WriteRoom("OUTSIDE", "Outside", "-", "----",
                  {Zone{"N", 100, 100, 51, 41}, Zone{"N", 300, 50, 40, 30}});
  store.WriteBmp("rooms/OUTSIDE0.grf", 640, 480, kUnlit);
  store.WriteBmp("rooms/OUTSIDE.grf", 640, 480, kUnlit);
  store.WriteBmp("rooms/OUTSIDE1.grf", 640, 480, [](int x, int y) {
    return Rect{100, 100, 150, 140}.Contains(x, y) || Rect{400, 60, 420, 90}.Contains(x, y)
               ? kLit
               : kUnlit;
  });
  testing_support::TempDir out;
  const shots::ContactSheetRun run = shots::MakeContactSheet(store.Root(), out.Path().string());
  const shots::RoomShots& room = run.shots.rooms.at("OUTSIDE");
  ASSERT_EQ(room.outlined, "room-OUTSIDE-outlined");
  EXPECT_EQ(room.unreached, std::vector<std::string>{"x 400-419, y 60-89"});
  EXPECT_EQ(room.dark_zones, std::vector<int>{1});

  platform::Bitmap outlined, plain;
  outlined.LoadFromFile((out.Path() / "room-OUTSIDE-outlined.bmp").string());
  plain.LoadFromFile((out.Path() / "room-OUTSIDE.bmp").string());
  // Two pixels wide, just outside the region and the zone.
  for (const auto& [x, y] : {std::pair{398, 58}, {399, 70}, {421, 91}, {410, 90}})
    EXPECT_EQ(outlined.Pixel(x, y), shots::kUnreachedOutline) << x << "," << y;
  for (const auto& [x, y] : {std::pair{298, 48}, {340, 60}, {320, 81}})
    EXPECT_EQ(outlined.Pixel(x, y), shots::kDarkZoneOutline) << x << "," << y;
  // Zone A, which lights its block, is not outlined; inside the outlines the room is as shot.
  for (const auto& [x, y] : {std::pair{98, 98}, {410, 70}, {320, 60}, {600, 300}})
    EXPECT_EQ(outlined.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;

  const std::string page = testing_support::ReadFile(fs::path(run.page));
  EXPECT_NE(page.find("<img src=\"room-OUTSIDE-outlined.bmp\" width=\"640\" height=\"480\" "
                      "usemap=\"#map-OUTSIDE\""),
            std::string::npos);
  EXPECT_NE(page.find("border-color:#FF00C8\"></span> lit, but no zone: 1 lit region of the lit "
                      "picture that no zone reaches (x 400-419, y 60-89)"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("border-color:#00E0FF\"></span> lights nothing: zone <a "
                      "href=\"#zone-OUTSIDE-B\">B</a>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<a href=\"room-OUTSIDE.bmp\">The room without outlines</a>"),
            std::string::npos);
}

}  // namespace
