// A termination signal while the store is busy: the program unwinds through its normal end,
// writes the selections and hands back 128 + the signal. The signal is stood in for by the
// stop request the signal watcher raises.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "dialogs/menu.h"
#include "platform/base/signals.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "support/avi_clip.h"
#include "support/fixture_store.h"

namespace brindock {
namespace {

using fixture::Zone;

// Where the stop request comes.
enum class Momento { Clip, Pausa, Sonido };

struct Resultado {
  int code = 0;
  size_t pendientes = 0;  // events never handled
  std::vector<int> sleeps;
  bool tienda_mostrada = false;
};

// Asks for the stop during the first clip, pause or sound once armed.
class BackendConSenal : public platform::HeadlessBackend {
 public:
  BackendConSenal(Resultado& r, Momento m) : r_(r), momento_(m) {}
  ~BackendConSenal() override {
    r_.pendientes = PendingEvents();
    r_.sleeps = sleeps;
  }
  bool armado = false;
  void PlayClip(platform::Form& form, const platform::Rect& rect,
                platform::ClipDecoder& clip) override {
    if (armado && momento_ == Momento::Clip) platform::RequestStop(SIGTERM);
    HeadlessBackend::PlayClip(form, rect, clip);
  }
  void Sleep(int ms) override {
    if (armado && momento_ == Momento::Pausa && ms == 500) platform::RequestStop(SIGTERM);
    HeadlessBackend::Sleep(ms);
  }
  void PlaySound(const std::string& path) override {
    if (armado && momento_ == Momento::Sonido) platform::RequestStop(SIGINT);
    HeadlessBackend::PlaySound(path);
  }
  void FormShown(platform::Form& form) override {
    if (form.caption == "Brindock") r_.tienda_mostrada = true;
    HeadlessBackend::FormShown(form);
  }

 private:
  Resultado& r_;
  Momento momento_;
};

std::int32_t Entero(const std::string& bytes, int i) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[i * 4 + b]);
  return static_cast<std::int32_t>(v);
}

class SenalTest : public ::testing::Test {
 protected:
  SenalTest() {
    store.WriteStandardFiles();
    fixture::WriteClip(store.Path("rooms/clip.anm"), 16, 16, 3, platform::Rgb(9, 9, 9));
    // A marks boat 3; B plays the clip into GAME; C goes to GAME with its pause; D hands the
    // game choice back (it must never run once the stop came).
    store.WriteRoom("OUTSIDE", "Outside", "-", "----",
                    {Zone{"S:::M3", 10, 10, 40, 40}, Zone{"O:clip:GAME", 100, 10, 40, 40},
                     Zone{"O:NULL:GAME", 200, 10, 40, 40}, Zone{"X", 300, 10, 40, 40}});
    store.WriteRoomPictures("OUTSIDE");
    store.WriteRoom("GAME", "Game", "-", "----", {Zone{"X", 300, 10, 40, 40}});
    store.WriteRoomPictures("GAME");
  }

  // Runs the store; once in its message loop, clicks A, then `zona`, then D.
  Resultado Run(const std::vector<std::string>& args, Momento momento, int zona_x) {
    Resultado r;
    auto backend = std::make_unique<BackendConSenal>(r, momento);
    BackendConSenal* b = backend.get();
    bool hecho = false;
    b->on_idle = [b, &hecho, zona_x] {
      if (hecho) return;
      hecho = true;
      b->Click(20, 20);
      b->Click(zona_x, 20);
      b->Click(310, 20);
      b->armado = true;
    };
    r.code = EjecutaTienda(args, std::move(backend), TiendaEn(store.Root()));
    return r;
  }

  fixture::FixtureStore store;
};

TEST_F(SenalTest, DuringAClipAPauseOrASoundTheStoreEndsAndSavesTheSelections) {
  struct Case {
    const char* name;
    Momento momento;
    int zona_x;
    int code;
  };
  const Case cases[] = {{"clip", Momento::Clip, 110, 128 + SIGTERM},
                        {"pause", Momento::Pausa, 210, 128 + SIGTERM},
                        {"sound", Momento::Sonido, 210, 128 + SIGINT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.Remove("GAME/SELECT.DAT");
    const Resultado r = Run({PalabraClave()}, c.momento, c.zona_x);
    EXPECT_EQ(r.code, c.code);
    // The run has served its stop: the next case starts without one.
    EXPECT_FALSE(platform::StopRequested());
    const std::string sel = store.ReadBytes("GAME/SELECT.DAT");
    ASSERT_EQ(sel.size(), 20u);
    // The boat chosen before the signal is saved (as index + 1); D never ran.
    EXPECT_EQ(Entero(sel, 0), 4);
    EXPECT_EQ(Entero(sel, 4), 10);
    EXPECT_GT(r.pendientes, 0u);
  }
}

TEST_F(SenalTest, DuringTheMenuOfTheMenuEntryTheStoreIsNotOpened) {
  Resultado r;
  auto backend = std::make_unique<BackendConSenal>(r, Momento::Pausa);
  BackendConSenal* b = backend.get();
  bool hecho = false;
  b->on_idle = [b, &hecho] {
    if (hecho) return;
    hecho = true;
    auto& menu = dynamic_cast<TMenuJuego&>(*platform::Application::Get().ActiveForm());
    menu.OpcionTriple = 2;
    platform::RequestStop(SIGHUP);
    b->Click(20, 20);  // never handled
  };
  r.code = EjecutaTienda({PalabraClave(), "MENUGAME"}, std::move(backend), TiendaEn(store.Root()));
  EXPECT_EQ(r.code, 128 + SIGHUP);
  EXPECT_FALSE(r.tienda_mostrada);
  const std::string sel = store.ReadBytes("GAME/SELECT.DAT");
  ASSERT_EQ(sel.size(), 20u);
  EXPECT_EQ(Entero(sel, 3), 2);
  EXPECT_EQ(store.ReadBytes("GAME/NAME.DAT"), std::string("PLAYER1\0", 8));
}

}  // namespace
}  // namespace brindock
