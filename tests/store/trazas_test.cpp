// The store's own trace channels and the room-file context of its errors, as the program has
// them from its start (registered before main runs, not by the test).
#include <gtest/gtest.h>

#include <string>

#include "platform/base/trace.h"
#include "screen/trazas.h"

namespace {

TEST(Trazas, TheStoreNamesItsChannelsAndTheRoomFileContextOfItsErrors) {
  using namespace platform::trace;
  std::string warning;
  EXPECT_EQ(ParseChannels("rooms,commands", warning),
            brindock::kTrazaSalas | brindock::kTrazaOrdenes);
  EXPECT_TRUE(warning.empty()) << warning;
  EXPECT_NE(brindock::kTrazaSalas, 0u);
  EXPECT_EQ(brindock::kTrazaSalas & (kFiles | kInput | brindock::kTrazaOrdenes), 0u);

  const unsigned before = g_channels;
  g_channels = brindock::kTrazaSalas;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(brindock::kTrazaSalas, "load SHOP");
  Where("rooms\\SHOP.map", 7);
  Error("'x' is not a valid integer value");
  const std::string text = testing::internal::GetCapturedStderr();
  g_channels = before;
  EXPECT_EQ(text,
            "brindock trace rooms: load SHOP\n"
            "brindock trace error: 'x' is not a valid integer value (last room file line read: "
            "rooms\\SHOP.map line 7)\n");
}

}  // namespace
