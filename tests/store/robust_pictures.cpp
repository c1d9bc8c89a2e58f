// Pictures that declare more than any store needs: a tiny run-length file can declare a huge
// picture, so the declared size is capped before anything is allocated. Every case gives the
// invalid-picture error and the screen keeps working; pictures at the cap still load.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::Zone;

// An RLE8 picture of WIDTH x HEIGHT: a two-entry palette and a stream that ends at once (the
// rest of the picture is index 0). About 70 bytes whatever the size it declares.
std::string RleBomb(std::int32_t width, std::int32_t height) {
  std::string b;
  auto u8 = [&](unsigned v) { b += static_cast<char>(v & 0xFF); };
  auto u16 = [&](unsigned v) { u8(v), u8(v >> 8); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  b += "BM";
  u32(14 + 40 + 8 + 4);
  u32(0);
  u32(14 + 40 + 8);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(8);
  u32(1);  // RLE8
  u32(4);
  u32(0), u32(0);
  u32(2), u32(0);
  u32(0x00FF0000), u32(0x0000FF00);     // red, green (as B, G, R, 0)
  u8(0x03), u8(1), u8(0x00), u8(0x01);  // three green pixels, end of picture
  return b;
}

class RobustPictures : public fixture::HarnessTest {};

TEST_F(RobustPictures, DeclaredSizesBeyondTheCapAreRefusedBeforeAllocating) {
  TPantalla& p = Prepare();
  store.WriteRoom("PIC", "Pictures", "-", "----", {Zone{"N", 10, 10, 20, 20, "x"}});
  store.WriteRoomPictures("PIC");
  const struct {
    const char* label;
    std::int32_t width, height;
  } refused[] = {
      {"16384 x 4096, the attack's size", 16384, 4096},
      {"2048 x 2048", 2048, 2048},
      {"1025 x 1024, one column over the area", 1025, 1024},
      {"a row longer than the side cap", platform::kMaxBitmapSide + 1, 1},
      {"top-down 4096 x 4096", 4096, -4096},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.label);
    for (const char* picture : {"rooms/PIC0.grf", "rooms/PIC1.grf", "rooms/PIC.grf"}) {
      SCOPED_TRACE(picture);
      store.WriteRoomPictures("PIC");
      store.WriteText(picture, RleBomb(c.width, c.height));
      EXPECT_THROW(p.CargaSala("PIC"), platform::EInvalidGraphic);
      EXPECT_NO_THROW(p.FormPaint());
      EXPECT_NO_THROW(p.CargaSala("OUTSIDE"));
    }
  }
  const struct {
    const char* label;
    std::int32_t width, height;
  } loaded[] = {
      {"1024 x 1024, the area cap", 1024, 1024},
      {"a strip as long as the side cap", platform::kMaxBitmapSide, 128},
  };
  for (const auto& c : loaded) {
    SCOPED_TRACE(c.label);
    store.WriteRoomPictures("PIC");
    store.WriteText("rooms/PIC0.grf", RleBomb(c.width, c.height));
    ASSERT_NO_THROW(p.CargaSala("PIC"));
    EXPECT_EQ(p.ImagenBase.Width(), c.width);
    EXPECT_EQ(p.ImagenBase.Height(), c.height);
    // The bottom row starts with the three green pixels, the rest is the palette's first.
    EXPECT_EQ(p.ImagenBase.Pixel(2, c.height - 1), platform::Rgb(0, 255, 0));
    EXPECT_EQ(p.ImagenBase.Pixel(3, c.height - 1), platform::Rgb(255, 0, 0));
    EXPECT_NO_THROW(p.FormPaint());
  }
}

}  // namespace
}  // namespace brindock
