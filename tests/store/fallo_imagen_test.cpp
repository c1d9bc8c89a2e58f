// A picture that fails to load during play leaves the picture it replaces in place: the room's
// load ends at the failing step, and what is drawn afterwards comes from the pictures held.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/window/application.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using fixture::kRoomLit;

constexpr platform::Color kNextBase = platform::Rgb(10, 20, 30);  // ROOMB unlit

struct Caso {
  const char* nombre;
  std::function<void(fixture::FixtureStore&)> estropea;  // spoils ROOMB's lit picture
  const char* texto;                                     // the error box's text
};

TEST(FalloImagen, AZoneLightsFromThePreviousRoomsLitPictureAfterTheError) {
  const Caso casos[] = {
      {"missing", [](fixture::FixtureStore& s) { s.Remove("rooms/ROOMB1.grf"); },
       "Cannot open file "},
      {"invalid", [](fixture::FixtureStore& s) { s.WriteText("rooms/ROOMB1.grf", "no picture"); },
       "Bitmap image is not valid"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tienda t;
    t.Room("ROOMA", "Room A", {{"T:NULL:ROOMB", 10, 10, 40, 30, "go"}});
    t.Room("ROOMB", "Room B", {{"N", 100, 100, 40, 30, "there"}});
    t.store.WriteBmp("rooms/ROOMB0.grf", 640, 480, kNextBase);
    c.estropea(t.store);
    t.Open("ROOMA");

    t.Backend().Click(20, 20);  // lights zone A and runs its command
    t.App().ProcessMessages();
    ASSERT_EQ(t.Backend().boxes.size(), 1u);
    EXPECT_EQ(t.Backend().boxes[0].kind, platform::MessageKind::Error);
    EXPECT_NE(t.Backend().boxes[0].text.find(c.texto), std::string::npos)
        << t.Backend().boxes[0].text;
    // The load ended after the unlit picture: ROOMB's zones and unlit picture are in.
    EXPECT_EQ(t.Screen().SalaActual, "ROOMB");

    t.Backend().MoveMouse(110, 110);
    t.App().ProcessMessages();
    ASSERT_EQ(t.Screen().Zonas.Count(), 1);
    EXPECT_TRUE(t.Screen().Zonas.Objects(0)->Encendida);
    EXPECT_EQ(t.Pixel(110, 110), kRoomLit);  // ROOMA's lit picture, still held
    EXPECT_EQ(t.Pixel(130, 125), kRoomLit);
  }
}

}  // namespace
