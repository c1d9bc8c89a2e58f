// A picture that fails to load during play leaves the picture it replaces in place: the room's
// load ends at the failing step, and what is drawn afterwards comes from the pictures held.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/application.h"
#include "support/dialogs_tienda.h"

namespace {

using dialogs_test::Tienda;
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
    t.Sala("ROOMA", "Room A", {{"T:NULL:ROOMB", 10, 10, 40, 30, "go"}});
    t.Sala("ROOMB", "Room B", {{"N", 100, 100, 40, 30, "there"}});
    t.store.WriteBmp("rooms/ROOMB0.grf", 640, 480, kNextBase);
    c.estropea(t.store);
    t.Abre("ROOMA");

    t.B().Click(20, 20);  // lights zone A and runs its command
    t.App().ProcessMessages();
    ASSERT_EQ(t.B().boxes.size(), 1u);
    EXPECT_EQ(t.B().boxes[0].kind, platform::MessageKind::Error);
    EXPECT_NE(t.B().boxes[0].text.find(c.texto), std::string::npos) << t.B().boxes[0].text;
    // The load ended after the unlit picture: ROOMB's zones and unlit picture are in.
    EXPECT_EQ(t.P().SalaActual, "ROOMB");

    t.B().MoveMouse(110, 110);
    t.App().ProcessMessages();
    ASSERT_EQ(t.P().Zonas.Count(), 1);
    EXPECT_TRUE(t.P().Zonas.Objects(0)->Encendida);
    EXPECT_EQ(t.Pixel(110, 110), kRoomLit);  // ROOMA's lit picture, still held
    EXPECT_EQ(t.Pixel(130, 125), kRoomLit);
  }
}

}  // namespace
