// Scaled windows: the setting read from the environment, the letterboxed placement and the
// pointer mapped back to the form's own pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window_scale.h"
#include "support/environment_variable.h"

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
    if (c.warns) {
      EXPECT_NE(warning.find(c.value), std::string::npos) << warning;
    }
  }
}

// The desktop entry asks for the largest scale that fits unless the player chose one; the
// game sets neither variable and gets the original size.
TEST(WindowScale, ThePlayersChoiceWinsOverTheLaunchersAndTheGameGetsTheDefault) {
  struct Case {
    const char* player;
    const char* launcher;
    bool fit;
    int factor;
    const char* warns;  // the variable named in the warning, if any
  };
  const Case cases[] = {
      {nullptr, nullptr, false, 1, nullptr},  // started by the game
      {nullptr, "auto", true, 1, nullptr},    // the desktop entry
      {"", "auto", true, 1, nullptr},         // an empty choice is none
      {"3", "auto", false, 3, nullptr},       // the player's choice
      {"1", "auto", false, 1, nullptr},
      {"huge", "auto", false, 1, "BRINDOCK_SCALE:"},
      {nullptr, "huge", false, 1, "BRINDOCK_LAUNCHER_SCALE:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player ? c.player : "-") + " " + (c.launcher ? c.launcher : "-"));
    const fixture::EnvironmentVariable player(kScaleVariable, c.player);
    const fixture::EnvironmentVariable launcher(kLauncherScaleVariable, c.launcher);
    std::string warning;
    const ScaleSetting s = ScaleFromEnvironment(warning);
    EXPECT_EQ(s.fit, c.fit);
    EXPECT_EQ(s.factor, c.factor);
    if (c.warns)
      EXPECT_EQ(warning.rfind(c.warns, 0), 0u) << warning;
    else
      EXPECT_EQ(warning, "");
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

namespace platform {
namespace {

// The software scaler: each form pixel becomes a whole square, the bars are black, and a
// picture larger than the window is cut, never written outside the target.
TEST(WindowScale, DrawScaledGivesWholePixelsAndBlackBars) {
  const std::uint32_t pixels[] = {0x111111, 0x222222, 0x333333,  //
                                  0x444444, 0x555555, 0x666666};
  struct Case {
    int target_w, target_h;
  };
  for (const Case c : {Case{3, 2}, Case{7, 5}, Case{10, 6}, Case{2, 1}}) {
    SCOPED_TRACE(std::to_string(c.target_w) + "x" + std::to_string(c.target_h));
    const Rect placed = LetterboxRect(3, 2, c.target_w, c.target_h);
    const int scale = FitScale(3, 2, c.target_w, c.target_h);
    // A guard row past the end catches writes outside the target.
    std::vector<std::uint32_t> target(static_cast<size_t>(c.target_w) * (c.target_h + 1),
                                      0xDEADBEEF);
    DrawScaled(pixels, 3, 2, placed, target.data(), c.target_w, c.target_h,
               sizeof(std::uint32_t) * c.target_w);
    for (int y = 0; y < c.target_h; ++y)
      for (int x = 0; x < c.target_w; ++x) {
        const int fx = x - placed.left, fy = y - placed.top;
        const bool inside = fx >= 0 && fy >= 0 && fx < 3 * scale && fy < 2 * scale;
        const std::uint32_t want = inside ? pixels[(fy / scale) * 3 + fx / scale] : 0u;
        ASSERT_EQ(target[static_cast<size_t>(y) * c.target_w + x], want) << x << "," << y;
      }
    for (int x = 0; x < c.target_w; ++x)
      EXPECT_EQ(target[static_cast<size_t>(c.target_h) * c.target_w + x], 0xDEADBEEFu);
  }
}

}  // namespace
}  // namespace platform
