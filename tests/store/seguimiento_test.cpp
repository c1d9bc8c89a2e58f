// Pointer tracking over room zones and the panel buttons: flags, pixels, hint and cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/input.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::kPanel;
using fixture::kPanelLit;
using fixture::kRoomBase;
using fixture::kRoomLit;
using fixture::Zone;
using platform::crDefault;
using platform::crHandPoint;

// Zones: A 100..149 x 100..139 "Door"; B 130..189 x 120..149 no hint (overlaps A);
// C marked, 400..439 x 50..89 "Shelf"; D 300..499 x 350..449 "Corner" (reaches into the
// panel's corner). Panel buttons: 1 and 2 name zones, 3 is "-", 4 is missing.
class SeguimientoTest : public fixture::HarnessTest {
 protected:
  SeguimientoTest() {
    store.WriteRoom(
        "ROOM", "Room", "-", "01-",
        {Zone{"N", 100, 100, 50, 40, "Door"}, Zone{"N", 130, 120, 60, 30, "NULL"},
         Zone{"N", 400, 50, 40, 40, "Shelf", true}, Zone{"N", 300, 350, 200, 100, "Corner"}});
    store.WriteRoomPictures("ROOM");
  }
  TPantalla& Room() {
    TPantalla& p = Prepare("ROOM");
    p.RatonActivo = true;
    return p;
  }
  static int T() { return 480 - fixture::kPanelHeight; }  // the shown panel's top
  std::string Lit() {
    std::string s;
    for (int i = 0; i < Screen().Zonas.Count(); ++i)
      if (Screen().Zonas.Objects(i)->Encendida) s += static_cast<char>('A' + i);
    return s;
  }
  std::string Buttons() {
    const TPantalla& p = Screen();
    std::string s;
    const std::pair<bool, const char*> flags[] = {{p.SobreVolver, "back "}, {p.SobreSalir, "exit "},
                                                  {p.SobreWeb, "web "},     {p.SobreBoton1, "b1 "},
                                                  {p.SobreBoton2, "b2 "},   {p.SobreBoton3, "b3 "},
                                                  {p.SobreBoton4, "b4 "}};
    for (const auto& [on, name] : flags)
      if (on) s += name;
    return s;
  }
};

struct Px {
  int x, y;
  platform::Color c;
};

struct Move {
  int x, y;
  std::string lit;      // zones with Encendida
  std::string buttons;  // panel flags set
  int cursor;
  bool hint;  // AyudaVisible
  std::vector<Px> pixels;
};

TEST_F(SeguimientoTest, PointerPathOverZonesAndPanelButtons) {
  const int top = T();
  const Move path[] = {
      {10, 10, "", "", crDefault, false, {{120, 110, fixture::kRoomBack}, {410, 60, kRoomLit}}},
      {120, 110, "A", "", crHandPoint, true, {{100, 100, kRoomLit}, {148, 138, kRoomLit}}},
      // Into the overlap: B lights too and its empty hint clears the line.
      {140, 125, "AB", "", crHandPoint, false, {{180, 140, kRoomLit}}},
      // A goes dark over the overlap; B, still lit, is not drawn again.
      {170,
       125,
       "B",
       "",
       crHandPoint,
       false,
       {{110, 105, kRoomBase}, {135, 125, kRoomBase}, {180, 140, kRoomLit}}},
      // The last column and row of a zone count for the hit.
      {149, 139, "AB", "", crHandPoint, true, {{110, 105, kRoomLit}}},
      // A marked zone lights again and shows its hint.
      {420, 60, "C", "", crHandPoint, true, {{110, 105, kRoomBase}, {150, 145, kRoomBase}}},
      // Left: it stays drawn lit.
      {10, 10, "", "", crDefault, false, {{410, 60, kRoomLit}}},
      // D inside the panel's corner does not count; outside it, it does.
      {350, 400, "", "", crDefault, false, {{350, 400, kPanel}}},
      {450, 400, "D", "", crHandPoint, true, {{350, 400, kRoomLit}}},
      // The exit button.
      {100,
       top + 80,
       "",
       "exit ",
       crHandPoint,
       true,
       {{100, top + 80, kPanelLit}, {450, 400, kRoomBase}}},
      // Back button with no history: it stays dark; the exit button goes dark.
      {30, top + 80, "", "", crDefault, false, {{100, top + 80, kPanel}, {30, top + 80, kPanel}}},
      {230, top + 45, "", "b1 ", crHandPoint, false, {{230, top + 45, kPanelLit}}},
      // Where buttons 1 and 2 overlap both light.
      {246, top + 51, "", "b1 b2 ", crHandPoint, false, {{255, top + 55, kPanelLit}}},
      // Button 3 is "-" and button 4 has no character: neither lights.
      {230, top + 70, "", "", crDefault, false, {{230, top + 70, kPanel}, {230, top + 45, kPanel}}},
      {210, top + 55, "", "", crDefault, false, {{210, top + 55, kPanel}}},
      {150, top + 80, "", "web ", crHandPoint, true, {{150, top + 80, kPanelLit}}},
      {150, top + 107, "", "", crDefault, false, {{150, top + 80, kPanel}}},
  };
  TPantalla& p = Room();
  for (const Move& m : path) {
    SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
    p.FormMouseMove(0, m.x, m.y);
    EXPECT_EQ(p.RatonX, m.x);
    EXPECT_EQ(p.RatonY, m.y);
    EXPECT_EQ(Lit(), m.lit);
    EXPECT_EQ(Buttons(), m.buttons);
    EXPECT_EQ(Backend().cursor, m.cursor);
    EXPECT_EQ(p.AyudaVisible, m.hint);
    for (const Px& px : m.pixels) EXPECT_EQ(Pixel(px.x, px.y), px.c) << px.x << "," << px.y;
  }
}

TEST_F(SeguimientoTest, OnlyChangesAreDrawnAndTheCursorIsSetEveryTime) {
  TPantalla& p = Room();
  p.FormMouseMove(0, 120, 110);
  p.FormMouseMove(0, 100, T() + 80);
  ASSERT_TRUE(p.SobreSalir);
  // Marks on the screen inside lit elements survive moves within them.
  Screen().GetCanvas().SetPixel(102, T() + 70, platform::clWhite);
  Screen().GetCanvas().SetPixel(5, 5, platform::clWhite);
  p.FormMouseMove(0, 110, T() + 90);
  p.FormMouseMove(0, 110, T() + 91);
  EXPECT_EQ(Pixel(102, T() + 70), platform::clWhite);
  p.FormMouseMove(0, 5, 6);
  p.FormMouseMove(0, 6, 6);
  EXPECT_EQ(Pixel(5, 5), platform::clWhite);
  const size_t before = Backend().cursors.size();
  p.FormMouseMove(0, 7, 6);
  p.FormMouseMove(0, 8, 6);
  EXPECT_EQ(Backend().cursors.size(), before + 2);
}

TEST_F(SeguimientoTest, NothingIsTrackedBeforeTheRoomOrOverAPicture) {
  TPantalla& p = Room();
  struct Case {
    const char* name;
    bool raton;
    bool listo;
    TModo modo;
  };
  const Case cases[] = {{"tracking off", false, true, mdSala},
                        {"no room yet", true, false, mdSala},
                        {"picture", true, true, mdImagen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.RatonActivo = c.raton;
    p.Listo = c.listo;
    p.Modo = c.modo;
    const size_t cursors = Backend().cursors.size();
    const platform::Surface before = Screen().BackingSurface();
    p.FormMouseMove(0, 120, 110);
    p.FormMouseMove(0, 100, T() + 80);
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(Buttons(), "");
    EXPECT_EQ(Backend().cursors.size(), cursors);
    EXPECT_TRUE(Screen().BackingSurface().pixels == before.pixels);
  }
}

TEST_F(SeguimientoTest, PopUpHasNoPanelCorner) {
  store.WriteRoom("_POP", "Pop", "-", "0---", {Zone{"N", 300, 350, 200, 100, "Corner"}});
  store.WriteRoomPictures("_POP");
  TPantalla& p = Room();
  p.CargaSala("_POP");
  p.FormMouseMove(0, 100, T() + 80);  // where the exit button would be
  EXPECT_EQ(Buttons(), "");
  p.FormMouseMove(0, 350, 400);
  EXPECT_EQ(Lit(), "A");
  EXPECT_EQ(Pixel(350, 400), kRoomLit);
  EXPECT_EQ(Backend().cursor, crHandPoint);
}

TEST_F(SeguimientoTest, CatalogueFolderTurnsZoneTrackingOff) {
  TPantalla& p = Room();
  p.CarpetaCatalogo = "database\\Boats\\";
  p.FormMouseMove(0, 120, 110);
  EXPECT_EQ(Lit(), "");
  EXPECT_EQ(Backend().cursor, crDefault);
}

TEST_F(SeguimientoTest, CatalogueAndProductPagesUseTheirOwnTracking) {
  TPantalla& p = Room();
  p.CarpetaCatalogo = "database\\Boats\\";
  p.Modo = mdCatalogo;
  p.FormMouseMove(0, 100, 450);  // the exit button at its fixed place on these pages
  EXPECT_TRUE(p.SobreSalir);
  EXPECT_EQ(Backend().cursor, crHandPoint);
  p.FormMouseMove(0, 120, 110);  // zone A: not tracked here
  EXPECT_EQ(Lit(), "");
  EXPECT_FALSE(p.SobreSalir);
  EXPECT_EQ(Backend().cursor, crDefault);

  p.Modo = mdProducto;
  p.FormMouseMove(0, 530, 370);  // the description's up arrow lights whatever the text
  EXPECT_TRUE(p.SobreTextoArriba);
  EXPECT_EQ(Backend().cursor, crHandPoint);
}

TEST_F(SeguimientoTest, BackButtonLightsWithHistoryAndPanelFlagsWaitWhileItIsOut) {
  TPantalla& p = Room();
  p.Historial.Add("OUTSIDE");
  p.MuestraAyuda("Door");
  p.FormMouseMove(0, 30, T() + 80);
  EXPECT_EQ(Buttons(), "back ");
  EXPECT_FALSE(p.AyudaVisible);  // the back button's hint is "NULL"
  EXPECT_EQ(Pixel(30, T() + 80), kPanelLit);
  EXPECT_EQ(Pixel(62, T() + 80), kPanel);  // lit copy ends at column 60
  p.EscondePanel();
  p.FormMouseMove(0, 5, 5);
  EXPECT_EQ(Buttons(), "back ");  // kept while the panel is out, and still counts
  EXPECT_EQ(Backend().cursor, crHandPoint);
  p.MuestraPanel();
  p.FormMouseMove(0, 6, 5);
  EXPECT_EQ(Buttons(), "");
  EXPECT_EQ(Backend().cursor, crDefault);
}

}  // namespace
}  // namespace brindock
