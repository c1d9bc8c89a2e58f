// Generates the sample store into a temporary folder and walks all of it on the headless
// backend: every room loads, every zone lights under the pointer and runs its command when
// clicked (except the one that hands over to the game), every panel room button works, and
// every catalogue page and product page opens. No error box may appear on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#include "app/entrada.h"
#include "dialogs/menu.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"
#include "storegen/storegen.h"
#include "support/sample_store.h"

namespace {

using brindock::TPantalla;

class SampleStoreWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = std::make_unique<testing_support::SampleStore>(); }
  static void TearDownTestSuite() { sample_.reset(); }

  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend_ = backend.get();
    app_ = std::make_unique<platform::Application>(std::move(backend));
    app_->title = "Brindock";
    app_->SetExeFolder(sample_->Path().string() + "/");
    // The font files, strip fonts and question pictures are opened from the current folder.
    app_->SetCurrentFolder(sample_->Path().string() + "/");
    const brindock::Formularios formularios = brindock::CreaFormularios(*app_);
    screen_ = &formularios.pantalla;
    menu_ = &formularios.menu;
    screen_->Entrada = "OUTSIDE";
    brindock::AbrePantalla(*screen_);
    app_->ProcessMessages();
  }

  void TearDown() override { app_.reset(); }

  void Move(int x, int y) {
    backend_->MoveMouse(x, y);
    app_->ProcessMessages();
  }
  void Click(int x, int y) {
    backend_->Click(x, y);
    app_->ProcessMessages();
  }
  std::string Boxes() const {
    std::string all;
    for (const auto& b : backend_->boxes) all += "[" + b.caption + "] " + b.text + "\n";
    return all;
  }

  // A point of the zone that the tracking can hit: outside the panel corner except in pop-ups.
  static bool HoverPoint(const storegen::Zone& z, bool popup, int& x, int& y) {
    for (int py = z.y; py < z.y + z.h; py += 2)
      for (int px = z.x + z.w / 2, step = 0; step < z.w; ++step) {
        int cx = px + (step % 2 ? step / 2 + 1 : -(step / 2));
        if (cx < z.x || cx >= z.x + z.w) continue;
        if (!popup && cx <= 415 && py >= 368) continue;
        x = cx;
        y = py + (py + 2 < z.y + z.h ? 1 : 0);
        return true;
      }
    return false;
  }

  static inline std::unique_ptr<testing_support::SampleStore> sample_;
  platform::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<platform::Application> app_;
  TPantalla* screen_ = nullptr;
  brindock::TMenuJuego* menu_ = nullptr;
};

TEST_F(SampleStoreWalk, EveryZoneOfEveryRoomLightsAndRuns) {
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    if (room.catalogue != "-") continue;
    const bool popup = room.name[0] == '_';
    for (size_t i = 0; i < room.zones.size(); ++i) {
      const storegen::Zone& zone = room.zones[i];
      SCOPED_TRACE(room.name + " zone " + std::to_string(i) + " " + zone.command);
      screen_->CargaSala(room.name);
      app_->ProcessMessages();
      ASSERT_EQ(screen_->Zonas.Count(), static_cast<int>(room.zones.size()));
      EXPECT_EQ(screen_->Zonas.Objects(static_cast<int>(i))->Marcada, zone.marked);
      int x = 0, y = 0;
      ASSERT_TRUE(HoverPoint(zone, popup, x, y));
      Move(x, y);
      EXPECT_TRUE(screen_->Zonas.Objects(static_cast<int>(i))->Encendida);
      EXPECT_EQ(backend_->cursor, -21);
      if (zone.command == "X") continue;  // hands over to the game and ends the run
      Click(x, y);
      if (screen_->Modo == brindock::mdImagen) Click(x, y);  // a picture: click it away
      EXPECT_NE(screen_->Modo, brindock::mdImagen);
      ASSERT_TRUE(backend_->boxes.empty()) << Boxes();
    }
  }
}

TEST_F(SampleStoreWalk, PanelRoomButtonsRunTheirZones) {
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    if (room.catalogue != "-" || room.name[0] == '_') continue;
    for (int k = 0; k < 4; ++k) {
      if (room.buttons[k] == '-') continue;
      if (room.zones.at(room.buttons[k] - '0').command == "X") continue;  // ends the run
      SCOPED_TRACE(room.name + " button " + std::to_string(k + 1));
      screen_->CargaSala(room.name);
      app_->ProcessMessages();
      const int top = 480 - screen_->Panel.Height();
      const int centres[4][2] = {{236, 45}, {257, 57}, {236, 73}, {214, 57}};
      Move(centres[k][0], top + centres[k][1]);
      const bool lit[4] = {screen_->SobreBoton1, screen_->SobreBoton2, screen_->SobreBoton3,
                           screen_->SobreBoton4};
      EXPECT_TRUE(lit[k]);
      Click(centres[k][0], top + centres[k][1]);
      if (screen_->Modo == brindock::mdImagen) Click(10, 10);
      ASSERT_TRUE(backend_->boxes.empty()) << Boxes();
    }
  }
}

TEST_F(SampleStoreWalk, EveryCataloguePageAndProductPageOpens) {
  const int item_centres[4][2] = {{331, 183}, {501, 213}, {331, 323}, {501, 353}};
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    if (room.catalogue == "-") continue;
    SCOPED_TRACE(room.name);
    size_t count = 0;
    for (const storegen::Catalogue& c : storegen::SampleLayout().catalogues)
      if (c.folder == room.catalogue) count = c.items.size();
    ASSERT_GT(count, 0u);
    screen_->CargaSala(room.name);
    app_->ProcessMessages();
    ASSERT_EQ(screen_->Modo, brindock::mdCatalogo);
    ASSERT_EQ(screen_->Articulos.Count(), static_cast<int>(count));
    ASSERT_FALSE(screen_->Historial.Empty());

    // Every page, every item on it, through the item's product page and back.
    size_t pages = 0;
    for (;;) {
      ++pages;
      const int first = screen_->PrimerArticulo;
      for (int s = 0; s < 4 && first + s < static_cast<int>(count); ++s) {
        Move(item_centres[s][0], item_centres[s][1]);
        Click(item_centres[s][0], item_centres[s][1]);
        ASSERT_EQ(screen_->Modo, brindock::mdProducto);
        EXPECT_EQ(screen_->ArticuloActual, first + s);
        Move(30, 460);
        ASSERT_TRUE(screen_->SobreVolver);
        Click(30, 460);
        ASSERT_EQ(screen_->Modo, brindock::mdCatalogo);
        EXPECT_EQ(screen_->PrimerArticulo, first);
      }
      if (first + 4 >= static_cast<int>(count)) break;
      Move(617, 450);
      ASSERT_TRUE(screen_->SobrePaginaSiguiente);
      Click(617, 450);
      ASSERT_EQ(screen_->PrimerArticulo, first + 4);
    }
    EXPECT_EQ(pages, (count + 3) / 4);

    // Every product in turn with the product arrows, scrolling each description.
    screen_->CargaSala(room.name);
    app_->ProcessMessages();
    Move(item_centres[0][0], item_centres[0][1]);
    Click(item_centres[0][0], item_centres[0][1]);
    ASSERT_EQ(screen_->Modo, brindock::mdProducto);
    for (size_t i = 0; i + 1 < count; ++i) {
      Move(538, 400);
      Click(538, 400);
      Move(613, 262);
      ASSERT_TRUE(screen_->SobreProductoSiguiente) << "product " << i;
      Click(613, 262);
      EXPECT_EQ(screen_->ArticuloActual, static_cast<int>(i) + 1);
    }
    ASSERT_TRUE(backend_->boxes.empty()) << Boxes();
  }
}

}  // namespace
