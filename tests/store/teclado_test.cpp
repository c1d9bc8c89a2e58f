// Keyboard play: Tab and Shift+Tab move the pointer over what can be clicked, Enter and Space
// click there, and the question dialog answers to Y, N and Esc. Also replays of a keyboard
// session of the sample store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/entrada.h"
#include "formats/seleccion.h"
#include "platform/window/application.h"
#include "platform/window/keyboard_play.h"
#include "replay/replay.h"
#include "support/harness.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

using fixture::kRoomLit;
using fixture::Zone;
using platform::Event;
using platform::Key;
namespace fs = std::filesystem;

TEST(NextClickPoint, CyclesForwardAndBackFromTheTargetUnderThePointer) {
  const std::vector<platform::Rect> t = {{0, 0, 10, 10}, {20, 0, 31, 10}, {40, 40, 41, 41}};
  struct Caso {
    bool on_form;
    int x, y;
    bool back;
    platform::Point expected;
  };
  const Caso casos[] = {
      {false, 5, 5, false, {4, 4}},     // pointer elsewhere: the first
      {false, 5, 5, true, {40, 40}},    // ... or the last
      {true, 100, 100, false, {4, 4}},  // on the form but on no target
      {true, 5, 5, false, {25, 4}},     // on the first: the second
      {true, 40, 40, false, {4, 4}},    // on the last: round to the first
      {true, 5, 5, true, {40, 40}},     // back from the first: the last
      {true, 30, 9, true, {4, 4}},      // the right and bottom edges are outside a target
  };
  for (const Caso& c : casos) {
    platform::Point p;
    ASSERT_TRUE(platform::NextClickPoint(t, c.on_form, c.x, c.y, c.back, p));
    EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y << " back " << c.back;
    EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y << " back " << c.back;
  }
  platform::Point p;
  EXPECT_FALSE(platform::NextClickPoint({}, true, 0, 0, false, p));
}

class Teclado : public fixture::HarnessTest {
 protected:
  void Key(platform::Key k, platform::ShiftState shift = 0) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = k;
    e.shift = shift;
    Backend().Post(e);
  }
  void Entrega() {
    auto& app = platform::Application::Get();
    // As the program's session installs it.
    if (!teclas_)
      teclas_ = app.key_filter.Take(
          [&app](platform::Form& f, const Event& e) { return platform::KeyboardPlay(app, f, e); });
    while (Backend().PendingEvents() > 0 && !app.Terminated()) app.HandleOneEvent(true);
  }
  platform::OwnedHook<platform::Application::KeyFilter>::Owner teclas_;
};

TEST_F(Teclado, TabWarpsThePointerThroughZonesThenPanelButtonsAndHoverFollows) {
  Prepare();  // zones A (100,100 50x40, "Door") and B; panel buttons "01--", no history
  Screen().RatonActivo = true;
  Key(Key::Tab);
  Entrega();
  ASSERT_EQ(Backend().warps.size(), 1u);
  EXPECT_EQ(Backend().warps[0].x, 124);
  EXPECT_EQ(Backend().warps[0].y, 119);
  EXPECT_TRUE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_EQ(Pixel(124, 119), kRoomLit);
  EXPECT_EQ(Backend().cursor, platform::crHandPoint);
  Key(Key::Tab);
  Key(Key::Tab);  // past zone B: the exit button (no history, so no back button)
  Entrega();
  EXPECT_FALSE(Screen().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(Screen().SobreSalir);
  Key(Key::Tab, platform::ssShift);
  Entrega();
  EXPECT_FALSE(Screen().SobreSalir);
  EXPECT_TRUE(Screen().Zonas.Objects(1)->Encendida);
}

TEST_F(Teclado, RoomTargetsLeaveTheNamePanelsCornerAndFollowThePanel) {
  // Zones across the top edge of the panel's corner (0-415 x 368-479), wholly in it, and
  // across its right edge; room buttons 1 and 3.
  Room("CORNER", "Corner",
       {{"N", 100, 300, 100, 100}, {"N", 20, 400, 50, 40}, {"N", 380, 400, 120, 50}}, "1-3-");
  Prepare("CORNER");
  ASSERT_TRUE(Screen().PanelVisible);
  const int T = 480 - Screen().Panel.Height();  // the panel's top
  using platform::Rect;
  EXPECT_EQ(Screen().ClickTargets(), (std::vector<Rect>{
                                         {100, 300, 200, 368},         // the rows above the corner
                                         {416, 400, 500, 450},         // the columns right of it
                                         {69, T + 61, 124, T + 107},   // exit (no history)
                                         {128, T + 61, 183, T + 107},  // web pages
                                         {226, T + 37, 247, T + 54},   // room button 1
                                         {223, T + 62, 251, T + 85},   // room button 3
                                     }));
}

TEST_F(Teclado, TheQuestionDialogAnswersToTheKeys) {
  Prepare();
  Screen().RatonActivo = true;  // as the program turns tracking on after showing the screen
  struct Caso {
    bool tecla;
    platform::Key k;
    char ch;
    bool sale;
  };
  // The exit question: no keeps the store open, yes closes it.
  for (const Caso& c : {Caso{false, Key::Other, 'n', false}, Caso{false, Key::Other, 'N', false},
                        Caso{true, Key::Escape, 0, false}, Caso{false, Key::Other, 'Y', true}}) {
    SCOPED_TRACE(c.ch ? std::string(1, c.ch) : std::string("Esc"));
    if (c.tecla)
      Key(c.k);
    else
      Backend().PressKey(c.ch);
    const size_t sonidos = Backend().sounds.size();
    Screen().EjecutaOrden("Q");
    EXPECT_EQ(Backend().sounds.size(), sonidos + 2);  // the dialog's paint, the answer
    EXPECT_EQ(Backend().PendingEvents(), 0u);
    EXPECT_EQ(platform::Application::Get().Terminated(), c.sale);
  }
}

TEST_F(Teclado, SpaceClicksLikeEnterAndMouseClicksAreUnchanged) {
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"O:NULL:SHOP", 100, 100, 50, 40}});
  store.WriteRoom("SHOP", "Shop", "-", "----", {Zone{"N", 400, 100, 60, 40}});
  store.WriteRoomPictures("SHOP");
  Prepare();
  Screen().RatonActivo = true;  // as the program turns tracking on after showing the screen
  Key(Key::Tab);
  Backend().PressKey(' ');
  Entrega();
  EXPECT_EQ(Screen().SalaActual, "SHOP");
  EXPECT_TRUE(Backend().boxes.empty());
}

// The keys of a whole session of the sample store: to the launch dock, take the Lakewake 21
// (boat 1), then the exit button and yes.
std::vector<Event> SesionDeTeclado() {
  std::vector<Event> keys;
  auto key = [&](Key k) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = k;
    keys.push_back(e);
  };
  for (int i = 0; i < 3; ++i) key(Key::Tab);  // OUTSIDE: door, notice board, launch dock
  key(Key::Enter);
  // The pointer rests on zone A of the launch dock; zone G is six on.
  for (int i = 0; i < 6; ++i) key(Key::Tab);
  key(Key::Enter);
  for (int i = 0; i < 5; ++i) key(Key::Tab);  // H, I, J, back, exit
  key(Key::Enter);
  Event y;
  y.type = Event::Type::KeyPress;
  y.ch = 'y';
  keys.push_back(y);
  return keys;
}

TEST(TecladoTienda, TheSampleStoreIsPlayedToASavedBoatAndAnExitWithKeysAlone) {
  testing_support::SampleStore sample;
  auto backend = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend* b = backend.get();
  for (const Event& e : SesionDeTeclado()) b->Post(e);
  int moves_posted = 0;
  b->on_idle = [&] { ++moves_posted; };  // nothing more: the run ends by itself or by closes
  const std::string root = sample.Path().string() + "/";
  const int code =
      brindock::EjecutaTienda({"ZORBALIN"}, std::move(backend), brindock::TiendaEn(root));
  EXPECT_EQ(code, 0);
  std::ifstream in(root + "GAME/SELECT.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const formats::EnterosLeidos e = formats::LeeEnteros(bytes);
  ASSERT_EQ(e.leidos, 5);
  EXPECT_EQ(e.valores[0], 2);  // boat 1, stored + 1
}

std::string Grabacion(const std::vector<Event>& events) {
  platform::Recording header;
  header.arguments = {"ZORBALIN"};
  header.folders = {{"GAME", true}};
  std::string text = platform::FormatHeader(header);
  std::uint64_t ms = 1000;
  for (const Event& e : events) {
    platform::RecordedEvent r;
    r.ms = ms += 700;
    r.event = e;
    text += platform::FormatEvent(r) + "\n";
  }
  return text;
}

TEST(Replay, AReplayIsTheSameByteForByteAndDifferencesAreListed) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  const fs::path d = dir.Path();
  std::vector<Event> keys = SesionDeTeclado();
  std::ofstream(d / "session.txt") << Grabacion(keys);
  keys.erase(keys.begin() + 4);  // one Tab less on the launch dock: another boat
  std::ofstream(d / "other.txt") << Grabacion(keys);
  const std::string store = sample.Path().string();
  std::ostringstream out, err;
  ASSERT_EQ(replay::Main({store, (d / "session.txt").string(), (d / "a").string()}, out, err), 0)
      << err.str();
  ASSERT_EQ(replay::Main({"--compare", (d / "a").string(), store, (d / "session.txt").string(),
                          (d / "b").string()},
                         out, err),
            0)
      << out.str() << err.str();
  EXPECT_EQ(out.str(), "");
  for (const char* f : {"click-0001.png", "click-0002.png", "click-0003.png", "end.png",
                        "exit-code", "SELECT.DAT", "NAME.DAT", "boxes.txt"})
    EXPECT_TRUE(fs::exists(d / "a" / f)) << f;
  std::ifstream code(d / "a" / "exit-code");
  std::string text((std::istreambuf_iterator<char>(code)), {});
  EXPECT_EQ(text, "0\n");
  // The store's own folder is untouched: its GAME files were never written.
  EXPECT_FALSE(fs::exists(sample.Path() / "GAME" / "SELECT.DAT"));

  std::ostringstream out2;
  EXPECT_EQ(replay::Main({"--compare", (d / "a").string(), store, (d / "other.txt").string(),
                          (d / "c").string()},
                         out2, err),
            1);
  EXPECT_NE(out2.str().find("differs: SELECT.DAT"), std::string::npos) << out2.str();
  EXPECT_NE(out2.str().find("differs: click-0002.png"), std::string::npos) << out2.str();
}

TEST(Replay, ABadRecordingIsRefusedNamingItsLine) {
  testing_support::TempDir dir;
  std::ofstream(dir.Path() / "bad.txt")
      << "brindock-recording 1\nargs ZORBALIN\n5 move 1 2\n3 close\n";
  std::ostringstream out, err;
  EXPECT_EQ(replay::Main({dir.Path().string(), (dir.Path() / "bad.txt").string(),
                          (dir.Path() / "o").string()},
                         out, err),
            2);
  EXPECT_NE(err.str().find("line 4: event out of order"), std::string::npos) << err.str();
  EXPECT_EQ(replay::Main({"a", "b"}, out, err), 2);
}

}  // namespace

namespace {

// The whole program on a fixture store, with keys alone.
int ConTeclas(const fixture::FixtureStore& store, std::vector<std::string> args,
              const std::vector<Event>& keys) {
  auto backend = std::make_unique<platform::HeadlessBackend>();
  for (const Event& e : keys) backend->Post(e);
  return brindock::EjecutaTienda(args, std::move(backend), brindock::TiendaEn(store.Root()));
}

Event Tecla(Key k) {
  Event e;
  e.type = Event::Type::KeyDown;
  e.key = k;
  return e;
}

Event Letra(char c) {
  Event e;
  e.type = Event::Type::KeyPress;
  e.ch = c;
  return e;
}

TEST(TecladoDialogos, TheWebPagesDialogAndTheGameMenuArePlayedWithKeys) {
  fixture::FixtureStore store;
  store.WriteStandardFiles();
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"P", 100, 100, 50, 40}});
  store.WriteRoomPictures("OUTSIDE");
  // The web question answered yes, then the first page choice of the web-pages dialog.
  EXPECT_EQ(ConTeclas(store, {"ZORBALIN"},
                      {Tecla(Key::Tab), Tecla(Key::Enter), Letra('y'), Tecla(Key::Tab),
                       Tecla(Key::Enter)}),
            2);
  // The game menu alone: its controls in the order they were made, QUIT then PLAY.
  EXPECT_EQ(ConTeclas(store, {"ZORBALIN", "MENUGAME"},
                      {Tecla(Key::Tab), Tecla(Key::Tab), Tecla(Key::Enter)}),
            10);
}

}  // namespace

namespace {

TEST(TecladoTienda, CataloguePagesOfferTheItemsThenTheArrowsAndButtons) {
  testing_support::SampleStore sample;
  auto backend = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend& b = *backend;
  for (int i = 0; i < 9; ++i) b.PressKey(Key::Tab);  // OUTSIDE's zone I leads to the boats
  b.PressKey(Key::Enter);
  b.PressKey(Key::Tab);
  std::vector<std::vector<platform::Rect>> vistos;
  bool sobre_articulo = false;
  int paso = 0;
  b.on_idle = [&] {
    auto* p = static_cast<brindock::TPantalla*>(platform::Application::Get().MainForm());
    if (paso == 0) {
      vistos.push_back(p->ClickTargets());  // the first catalogue page
      sobre_articulo = p->SobreArticulo1;
      b.PressKey(Key::Enter);  // the first item's product page
    } else if (paso == 1) {
      vistos.push_back(p->ClickTargets());
    }
    ++paso;
  };
  brindock::EjecutaTienda({"ZORBALIN"}, std::move(backend),
                          brindock::TiendaEn(sample.Path().string() + "/"));
  ASSERT_EQ(vistos.size(), 2u);
  using platform::Rect;
  // Six boats: four items, the next-page arrow (no previous page), back, exit, web.
  EXPECT_EQ(vistos[0], (std::vector<Rect>{{266, 133, 397, 234},
                                          {436, 163, 567, 264},
                                          {266, 273, 397, 374},
                                          {436, 303, 567, 404},
                                          {595, 421, 640, 480},
                                          {10, 438, 65, 480},
                                          {69, 438, 124, 480},
                                          {128, 438, 183, 480}}));
  EXPECT_TRUE(sobre_articulo);  // Tab lit the first item
  // The first product: the next-product arrow, the description arrows, back, exit, web.
  EXPECT_EQ(vistos[1], (std::vector<Rect>{{589, 230, 639, 295},
                                          {526, 360, 551, 388},
                                          {526, 388, 551, 415},
                                          {10, 438, 65, 480},
                                          {69, 438, 124, 480},
                                          {128, 438, 183, 480}}));
}

}  // namespace
