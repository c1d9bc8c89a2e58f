// Controller play: the d-pad and the left stick go to the nearest target that way, A clicks
// where the pointer is, B answers no, the shoulders step as Tab does; presses made while the
// store is busy are dropped as keys are; the game menu's name box keeps the keyboard. Also a
// whole session of the sample store with controller presses alone, and its replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/entrada.h"
#include "formats/seleccion.h"
#include "platform/window/application.h"
#include "platform/window/keyboard_play.h"
#include "platform/window/record.h"
#include "replay/replay.h"
#include "support/harness.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

using fixture::kRoomLit;
using fixture::Zone;
using platform::Event;
using platform::PadButton;
namespace fs = std::filesystem;

class Mando : public fixture::HarnessTest {
 protected:
  // Controller presses reach keyboard play as the program's session installs it.
  void Juega() {
    auto& app = platform::Application::Get();
    if (!teclas_)
      teclas_ = app.key_filter.Take(
          [&app](platform::Form& f, const Event& e) { return platform::KeyboardPlay(app, f, e); });
  }
  void Entrega() {
    auto& app = platform::Application::Get();
    Juega();
    while (Backend().PendingEvents() > 0 && !app.Terminated()) app.HandleOneEvent(true);
  }
  platform::Point UltimoSalto() { return Backend().warps.back(); }
  platform::OwnedHook<platform::Application::KeyFilter>::Owner teclas_;
};

TEST_F(Mando, DirectionsWarpToTheNearestTargetThatWayAndLightItAsTheMouseDoes) {
  Prepare();  // zone A (100,100 50x40, "Door"), zone B (300,200 60x30), panel buttons "01--"
  Screen().RatonActivo = true;
  // The pointer is on no target of the form: a direction starts at the first, as Tab.
  Backend().PressPad(PadButton::Right);
  Entrega();
  ASSERT_EQ(Backend().warps.size(), 1u);
  EXPECT_EQ(UltimoSalto().x, 124);
  EXPECT_EQ(UltimoSalto().y, 119);
  EXPECT_TRUE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_EQ(Pixel(124, 119), kRoomLit);
  EXPECT_EQ(Backend().cursor, platform::crHandPoint);
  // B lies right and down of A, within the cone: right goes there.
  Backend().PressPad(PadButton::Right);
  Entrega();
  EXPECT_FALSE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(Screen().Zonas.Objects(1)->Encendida);
  EXPECT_EQ(UltimoSalto().x, 329);
  EXPECT_EQ(UltimoSalto().y, 214);
  // Nothing further right: the pointer stays.
  const size_t saltos = Backend().warps.size();
  Backend().PressPad(PadButton::Right);
  Entrega();
  EXPECT_EQ(Backend().warps.size(), saltos);
  EXPECT_TRUE(Screen().Zonas.Objects(1)->Encendida);
  // Left goes back; down from A reaches the panel's buttons below it (the exit button).
  Backend().PressPad(PadButton::Left);
  Backend().PressPad(PadButton::Down);
  Entrega();
  EXPECT_FALSE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(Screen().SobreSalir);
  // Up from the exit button: A again.
  Backend().PressPad(PadButton::Up);
  Entrega();
  EXPECT_TRUE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_FALSE(Screen().SobreSalir);
}

TEST_F(Mando, TheShouldersStepAsTabAndShiftTabAndAClicksAsEnter) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----",
                  {Zone{"N", 100, 100, 50, 40}, Zone{"O:NULL:SHOP", 300, 100, 50, 40}});
  store.WriteRoom("SHOP", "Shop", "-", "----", {Zone{"N", 400, 100, 60, 40}});
  store.WriteRoomPictures("SHOP");
  Prepare();
  Screen().RatonActivo = true;
  Backend().PressPad(PadButton::LeftShoulder);  // from nowhere: the last target, as Shift+Tab
  Entrega();
  EXPECT_TRUE(Screen().SobreWeb);
  Backend().PressPad(PadButton::RightShoulder);  // round to the first
  Backend().PressPad(PadButton::RightShoulder);
  Entrega();
  EXPECT_TRUE(Screen().Zonas.Objects(1)->Encendida);
  Backend().PressPad(PadButton::A);
  Entrega();
  EXPECT_EQ(Screen().SalaActual, "SHOP");
  EXPECT_TRUE(Backend().boxes.empty());
}

TEST_F(Mando, BAnswersNoInTheQuestionDialogAndAAnswersWhatThePointerIsOn) {
  Prepare();
  Screen().RatonActivo = true;
  Juega();
  // B: no, with the answer's sound (a dialog closed for want of input makes none); the store
  // stays. Then a shoulder to Yes (the dialog's first choice) and A: yes.
  Backend().PressPad(PadButton::B);
  size_t sonidos = Backend().sounds.size();
  Screen().EjecutaOrden("Q");
  EXPECT_EQ(Backend().sounds.size(), sonidos + 2);  // the dialog's paint, the answer
  EXPECT_FALSE(platform::Application::Get().Terminated());
  EXPECT_EQ(Backend().PendingEvents(), 0u);
  Backend().PressPad(PadButton::RightShoulder);
  Backend().PressPad(PadButton::A);
  sonidos = Backend().sounds.size();
  Screen().EjecutaOrden("Q");
  EXPECT_EQ(Backend().sounds.size(), sonidos + 2);
  EXPECT_TRUE(platform::Application::Get().Terminated());
}

TEST_F(Mando, PressesWhileTheStoreIsBusyAreDroppedAsKeysAre) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"O:NULL:SHOP", 100, 100, 50, 40}});
  store.WriteRoom("SHOP", "Shop", "-", "----",
                  {Zone{"O:NULL:OUTSIDE", 400, 100, 60, 40}, Zone{"N", 10, 10, 20, 20}});
  store.WriteRoomPictures("SHOP");
  Prepare();
  Screen().RatonActivo = true;
  const auto t = static_cast<std::int64_t>(Backend().now_ms) + 100;
  Backend().inject_at_ms = t;
  Backend().PressPad(PadButton::Down);  // to the door
  Backend().PressPad(PadButton::A);     // through it: the click sound and the room's pause
  Backend().inject_at_ms = t + 200;
  Backend().PressPad(PadButton::RightShoulder);  // during the pause: dropped
  Backend().PressPad(PadButton::A);
  Backend().inject_at_ms = t + 3000;
  Backend().PressPad(PadButton::RightShoulder);  // after it: the new room's first zone
  Entrega();
  // Taken, the shoulder and A in the pause would have led back out through zone A.
  EXPECT_EQ(Screen().SalaActual, "SHOP");
  EXPECT_TRUE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_FALSE(Screen().Zonas.Objects(1)->Encendida);
}

}  // namespace

namespace {

Event Pad(PadButton b) {
  Event e;
  e.type = Event::Type::PadPress;
  e.pad = b;
  return e;
}

Event Letra(char c) {
  Event e;
  e.type = Event::Type::KeyPress;
  e.ch = c;
  return e;
}

TEST(MandoMenu, TheNameBoxKeepsTheKeyboardAndTheControllerPlaysTheRest) {
  fixture::FixtureStore store;
  store.WriteStandardFiles();
  // With the name box focused, B and left reach it neither as Esc nor as a caret move (an S
  // typed after a left taken by the box would go before the last letter); left moves the
  // pointer to the menu's first target (QUIT), the shoulder on to PLAY, and A plays.
  auto backend = std::make_unique<platform::HeadlessBackend>();
  for (char c : std::string("ANA")) backend->Post(Letra(c));
  backend->Post(Pad(PadButton::B));
  backend->Post(Pad(PadButton::Left));
  backend->Post(Letra('S'));
  backend->Post(Pad(PadButton::RightShoulder));
  backend->Post(Pad(PadButton::A));
  EXPECT_EQ(brindock::EjecutaTienda({"ZORBALIN", "MENUGAME"}, std::move(backend),
                                    brindock::TiendaEn(store.Root())),
            10);
  std::ifstream in(store.Root() + "GAME/NAME.DAT", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(saved.find("ANAS"), std::string::npos) << saved;
}

// A whole session of the sample store with the controller: the d-pad to the launch dock and
// through it, up to the Harbour Runner and right to the Lakewake 21 (boat 1), A; the shoulder
// five times on (zones H, I, J, the back button, the exit button), A; B keeps the store open;
// A asks again, the shoulder goes to Yes and A answers it.
std::vector<Event> SesionDeMando() {
  std::vector<Event> e;
  for (PadButton b : {PadButton::Down, PadButton::Right, PadButton::Right, PadButton::A,
                      PadButton::Up, PadButton::Right, PadButton::A})
    e.push_back(Pad(b));
  for (int i = 0; i < 5; ++i) e.push_back(Pad(PadButton::RightShoulder));
  for (PadButton b :
       {PadButton::A, PadButton::B, PadButton::A, PadButton::RightShoulder, PadButton::A})
    e.push_back(Pad(b));
  return e;
}

TEST(MandoTienda, TheSampleStoreIsPlayedToASavedBoatAndAnExitWithTheControllerAlone) {
  testing_support::SampleStore sample;
  auto backend = std::make_unique<platform::HeadlessBackend>();
  for (const Event& e : SesionDeMando()) backend->Post(e);
  const std::string root = sample.Path().string() + "/";
  EXPECT_EQ(brindock::EjecutaTienda({"ZORBALIN"}, std::move(backend), brindock::TiendaEn(root)), 0);
  std::ifstream in(root + "GAME/SELECT.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const formats::EnterosLeidos e = formats::LeeEnteros(bytes);
  ASSERT_EQ(e.leidos, 5);
  EXPECT_EQ(e.valores[0], 2);  // boat 1, stored + 1
}

TEST(MandoTienda, AControllerSessionReplaysTheSameAndItsClicksAreShot) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  const fs::path d = dir.Path();
  platform::Recording header;
  header.arguments = {"ZORBALIN"};
  header.folders = {{"GAME", true}};
  std::string text = platform::FormatHeader(header);
  std::uint64_t ms = 1000;
  for (const Event& e : SesionDeMando()) {
    platform::RecordedEvent r;
    r.ms = ms += 700;
    r.event = e;
    text += platform::FormatEvent(r) + "\n";
  }
  EXPECT_NE(text.find(" pad rightshoulder\n"), std::string::npos);
  std::ofstream(d / "session.txt") << text;
  const std::string store = sample.Path().string();
  std::ostringstream out, err;
  ASSERT_EQ(replay::Main({store, (d / "session.txt").string(), (d / "a").string()}, out, err), 0)
      << err.str();
  ASSERT_EQ(replay::Main({"--compare", (d / "a").string(), store, (d / "session.txt").string(),
                          (d / "b").string()},
                         out, err),
            0)
      << out.str() << err.str();
  std::ifstream code(d / "a" / "exit-code");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(code)), {}), "0\n");
  // A is a click: a shot after each press of A but the last, which ends the session.
  EXPECT_TRUE(fs::exists(d / "a" / "click-0004.png"));
  EXPECT_FALSE(fs::exists(d / "a" / "click-0005.png"));
}

}  // namespace
