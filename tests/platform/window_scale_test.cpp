// Scaled windows: the setting read from the environment, the letterboxed placement and the
// pointer mapped back to the form's own pixels.
#include <gtest/gtest.h>

#include "platform/window_scale.h"

namespace platform {
namespace {

TEST(WindowScale, SettingFromTheVariable) {
  struct Case {
    const char* value;
    bool fullscreen, fit;
    int factor;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, false, false, 1, false},     {"", false, false, 1, false},
      {"1", false, false, 1, false},         {"2", false, false, 2, false},
      {"8", false, false, 8, false},         {"auto", false, true, 1, false},
      {"fullscreen", true, false, 1, false}, {"0", false, false, 1, true},
      {"9", false, false, 1, true},          {"12", false, false, 1, true},
      {"2x", false, false, 1, true},         {"-2", false, false, 1, true},
      {"FULL", false, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    std::string warning = "stale";
    const ScaleSetting s = ParseScaleSetting(c.value, warning);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.fit, c.fit);
    EXPECT_EQ(s.factor, c.factor);
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
    if (c.warns) EXPECT_NE(warning.find(c.value), std::string::npos) << warning;
  }
}

TEST(WindowScale, LargestWholeScaleThatFits) {
  EXPECT_EQ(FitScale(640, 480, 1024, 768), 1);
  EXPECT_EQ(FitScale(640, 480, 1280, 960), 2);
  EXPECT_EQ(FitScale(640, 480, 1920, 1080), 2);  // the height decides
  EXPECT_EQ(FitScale(640, 480, 3840, 2160), 4);
  EXPECT_EQ(FitScale(640, 480, 320, 200), 1);  // never below 1
  EXPECT_EQ(FitScale(10, 10, 10000, 10000), kMaxScale);
  EXPECT_EQ(FitScale(0, 480, 1920, 1080), 1);
}

TEST(WindowScale, PictureCentredWithBars) {
  // Full HD: scale 2, 1280 x 960, bars of 320 at each side and 60 above and below.
  EXPECT_EQ(LetterboxRect(640, 480, 1920, 1080), (Rect{320, 60, 1600, 1020}));
  // A window of exactly twice the size has no bars.
  EXPECT_EQ(LetterboxRect(640, 480, 1280, 960), (Rect{0, 0, 1280, 960}));
  // Not quite twice: scale 1, centred.
  EXPECT_EQ(LetterboxRect(300, 100, 599, 199), (Rect{149, 49, 449, 149}));
}

TEST(WindowScale, PointerMappedToTheFormsPixels) {
  const Rect placed{320, 60, 1600, 1020};  // 640 x 480 at scale 2
  struct Case {
    int wx, wy;
    bool on_picture;
    int x, y;
  };
  const Case cases[] = {
      {320, 60, true, 0, 0},        {321, 61, true, 0, 0},      {322, 62, true, 1, 1},
      {1599, 1019, true, 639, 479}, {960, 540, true, 320, 240}, {319, 500, false, 0, 0},
      {1600, 500, false, 0, 0},     {900, 59, false, 0, 0},     {900, 1020, false, 0, 0},
      {-5, -5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wx) + "," + std::to_string(c.wy));
    int x = -1, y = -1;
    ASSERT_EQ(MapToPicture(placed, 640, 480, c.wx, c.wy, x, y), c.on_picture);
    if (c.on_picture) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
  // Unscaled, the mapping is the identity.
  int x = 0, y = 0;
  ASSERT_TRUE(MapToPicture(Rect{0, 0, 640, 480}, 640, 480, 637, 3, x, y));
  EXPECT_EQ(x, 637);
  EXPECT_EQ(y, 3);
}

}  // namespace
}  // namespace platform
