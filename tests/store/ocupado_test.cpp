// Input that arrives while the store is busy (the pause after a room load, the click sound,
// the dialog's paint sound): the pointer's last position reaches the handlers afterwards.
#include <gtest/gtest.h>

#include "platform/window/application.h"
#include "platform/window/system.h"
#include "support/harness.h"

namespace {

using fixture::kRoomLit;
using fixture::Zone;

class Ocupado : public fixture::HarnessTest {
 protected:
  // Delivers every queued event, as the message loop does.
  void Entrega() {
    auto& app = platform::Application::Get();
    while (Backend().PendingEvents() > 0) app.HandleOneEvent(true);
  }
  // A press and release where the pointer already is, with no move of its own.
  void PulsaSinMover(int x, int y) {
    platform::Event e;
    e.x = x;
    e.y = y;
    e.type = platform::Event::Type::MouseDown;
    Backend().Post(e);
    e.type = platform::Event::Type::MouseUp;
    Backend().Post(e);
  }
  std::int64_t Ahora() { return static_cast<std::int64_t>(Backend().now_ms); }
};

TEST_F(Ocupado, APointerRestingOnAZoneOfTheNewRoomDuringThePauseLightsIt) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"O:NULL:SHOP", 100, 100, 50, 40}});
  store.WriteRoom("SHOP", "Shop", "-", "----", {Zone{"N", 400, 100, 60, 40, "Shelf"}});
  store.WriteRoomPictures("SHOP");
  Prepare();
  Screen().RatonActivo = true;  // as the program turns tracking on after showing the screen
  const std::int64_t t = Ahora() + 100;
  Backend().inject_at_ms = t;
  Backend().Click(120, 120);
  Backend().inject_at_ms = t + 200;  // the click sound is 20 ms, the pause 500 ms
  Backend().MoveMouse(420, 120);
  Entrega();
  ASSERT_EQ(Screen().SalaActual, "SHOP");
  EXPECT_GE(Backend().now_ms, static_cast<std::uint64_t>(t + 500));
  EXPECT_TRUE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_EQ(Pixel(420, 120), kRoomLit);
  EXPECT_TRUE(Screen().AyudaVisible);
  EXPECT_EQ(Backend().cursor, platform::crHandPoint);
}

TEST_F(Ocupado, PressesDuringThePauseAreDroppedAndMovesAfterItAreDeliveredAsTheyCome) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"O:NULL:SHOP", 100, 100, 50, 40}});
  store.WriteRoom("SHOP", "Shop", "-", "----",
                  {Zone{"O:NULL:OUTSIDE", 400, 100, 60, 40}, Zone{"N", 10, 10, 20, 20}});
  store.WriteRoomPictures("SHOP");
  Prepare();
  Screen().RatonActivo = true;  // as the program turns tracking on after showing the screen
  const std::int64_t t = Ahora() + 100;
  Backend().inject_at_ms = t;
  Backend().Click(120, 120);
  Backend().inject_at_ms = t + 200;
  Backend().Click(420, 120);  // during the pause: the press is not a click on the new room
  Backend().inject_at_ms = t + 2000;
  Backend().MoveMouse(15, 15);
  Entrega();
  EXPECT_EQ(Screen().SalaActual, "SHOP");
  EXPECT_FALSE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(Screen().Zonas.Objects(1)->Encendida);
  EXPECT_EQ(Backend().now_ms, static_cast<std::uint64_t>(t + 2000));
}

TEST_F(Ocupado, APointerRestingOnYesDuringThePaintSoundLightsYesAndAClickThereAnswers) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"Q", 100, 100, 50, 40}});
  Prepare();
  Screen().RatonActivo = true;  // as the program turns tracking on after showing the screen
  const std::int64_t t = Ahora() + 100;
  Backend().inject_at_ms = t;
  Backend().Click(120, 120);
  // The click sound ends at t + 20, the dialog's paint sound at t + 40.
  Backend().inject_at_ms = t + 30;
  Backend().MoveMouse(100, 80);  // over "yes" (the dialog is active when it arrives)
  Backend().inject_at_ms = t + 1000;
  PulsaSinMover(100, 80);
  Entrega();
  ASSERT_EQ(Backend().sounds.size(), 3u);                  // click, paint, answer
  EXPECT_TRUE(platform::Application::Get().Terminated());  // yes: the screen closed
  EXPECT_FALSE(Screen().Visible());
}

}  // namespace
