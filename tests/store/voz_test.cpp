// Spoken hints: what the store says through the speech interface (a recording double here),
// when it says it, and what happens without a speech service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "platform/base/trace.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "support/environment_variable.h"
#include "support/fixture_store.h"
#include "support/voz_grabada.h"
#include "voz/voz.h"

namespace {

using fixture::Habla;
using fixture::Zone;
using Dicho = std::vector<std::string>;

using Variable = fixture::EnvironmentVariable;

TEST(Voz, SaysEachThingOnceInARowTurnsOnAndOffAndSpeaksUtf8) {
  auto habla = std::make_shared<Habla>();
  brindock::Voz voz(fixture::VozGrabada(habla), false);
  EXPECT_EQ(brindock::Voz::Actual(), &voz);
  // Off: nothing is said and the service is not even reached.
  voz.Di("zona 0", "Door");
  EXPECT_EQ(habla->conexiones, 0);

  voz.Alterna();
  voz.Di("zona 0", "Door");
  voz.Di("zona 0", "Door");     // the same thing again: silent
  voz.Di("zona 1", "Door");     // another thing with the same text
  voz.Di("zona 1", "NULL");     // no text: nothing said, but it is the last thing now
  voz.Di("zona 0", "Door");     // so the first zone is said again
  voz.Di("zona 0", "Caf\xe9");  // Windows-1252 in, UTF-8 out
  voz.Di("zona 2", "");         // nothing
  voz.Repite("descripcion", "Long");
  voz.Repite("descripcion", "Long");  // asked for: said again
  brindock::Di("sala SHOP", "Shop");  // the hooks' call reaches the running voice
  voz.Alterna();
  voz.Di("zona 3", "Window");
  EXPECT_EQ(habla->dicho, (Dicho{"Speech on", "Door", "Door", "Door", "Caf\xc3\xa9", "Long", "Long",
                                 "Shop", "Speech off"}));
  EXPECT_EQ(habla->conexiones, 1);

  // On again: what was said last before counts no more.
  voz.Alterna();
  voz.Di("zona 3", "Window");
  voz.Di("sala SHOP", "Shop");
  EXPECT_EQ(habla->dicho.back(), "Shop");
  EXPECT_EQ(habla->conexiones, 1);  // the one connection is kept
}

TEST(Voz, WithoutAServiceSpeechStaysOffWithOneTraceLineAndF6TriesAgain) {
  const Variable trace("BRINDOCK_TRACE", std::nullopt);
  platform::trace::InitFromEnvironment();
  auto habla = std::make_shared<Habla>();
  habla->responde = false;
  const std::string linea =
      "brindock trace speech: no speech service answered (no service at the test's address): "
      "speech stays off\n";
  testing::internal::CaptureStderr();
  {
    brindock::Voz voz(fixture::VozGrabada(habla), true);
    voz.Di("sala OUTSIDE", "Outside");
    EXPECT_FALSE(voz.Encendida());
    voz.Di("zona 0", "Door");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), linea);
    EXPECT_EQ(habla->conexiones, 1);

    // F6 turns it on again, and the service is tried once more; it answers now.
    testing::internal::CaptureStderr();
    voz.Alterna();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), linea);
    EXPECT_FALSE(voz.Encendida());
    habla->responde = true;
    voz.Alterna();
    EXPECT_TRUE(voz.Encendida());
    voz.Di("zona 0", "Door");
  }
  EXPECT_EQ(habla->conexiones, 3);
  EXPECT_EQ(habla->dicho, (Dicho{"Speech on", "Door"}));
  EXPECT_EQ(brindock::Voz::Actual(), nullptr);

  // No thread to speak on: the same line, and no error reaches the store.
  habla->sin_hilo = true;
  testing::internal::CaptureStderr();
  brindock::Voz voz(fixture::VozGrabada(habla), false);
  EXPECT_NO_THROW(voz.Alterna());
  EXPECT_FALSE(voz.Encendida());
  EXPECT_NO_THROW(voz.Di("zona 0", "Door"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "brindock trace speech: no speech service answered (no thread: Resource temporarily "
            "unavailable): speech stays off\n");
}

// A long text is cut to its first 1,000 characters (at a character, in UTF-8) before it is
// said; the trace of what is said shows control characters escaped.
TEST(Voz, LongTextsAreCutAtACharacterAndTracesShowNoControlCharacters) {
  struct Caso {
    const char* nombre_caso;
    std::string texto;  // Windows-1252
    std::string dicho;  // UTF-8
  };
  const Caso casos[] = {
      {"short", "Into the shop", "Into the shop"},
      {"exactly the cap", std::string(brindock::kMaxCaracteresDichos, 'a'),
       std::string(brindock::kMaxCaracteresDichos, 'a')},
      {"15 MB", std::string(15 << 20, 'b'), std::string(brindock::kMaxCaracteresDichos, 'b')},
      {"two-byte characters", "x" + std::string(3000, '\xe9'),
       "x" +
           [] {
             std::string s;
             for (size_t i = 1; i < brindock::kMaxCaracteresDichos; ++i) s += "\xc3\xa9";
             return s;
           }()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre_caso);
    auto habla = std::make_shared<Habla>();
    brindock::Voz voz(fixture::VozGrabada(habla), true);
    voz.Di("zona 0", c.texto);
    ASSERT_EQ(habla->dicho.size(), 1u);
    EXPECT_EQ(habla->dicho[0], c.dicho);
  }

  const Variable trace("BRINDOCK_TRACE", "speech");
  platform::trace::InitFromEnvironment();
  auto habla = std::make_shared<Habla>();
  testing::internal::CaptureStderr();
  {
    brindock::Voz voz(fixture::VozGrabada(habla), true);
    voz.Di("zona 0", "Enter\x01the\x1b[2Jshop");
  }
  const std::string errores = testing::internal::GetCapturedStderr();
  const Variable sin_trace("BRINDOCK_TRACE", std::nullopt);
  platform::trace::InitFromEnvironment();
  EXPECT_EQ(errores, "brindock trace speech: say Enter\\x01the\\x1B[2Jshop\n");
  EXPECT_EQ(habla->dicho, Dicho{"Enter\x01the\x1b[2Jshop"});
}

// The program on the headless backend, through every kind of screen.
class VozSesion : public ::testing::Test {
 protected:
  VozSesion() {
    store.WriteStandardFiles();
    store.WriteRoom(
        "OUTSIDE", "Outside", "-", "2---",
        {Zone{"T:NULL:SHOP", 100, 100, 50, 40, "Into the shop"},
         Zone{"W", 300, 100, 60, 30, "Game menu"}, Zone{"N", 300, 200, 60, 30, "Caf\xe9"}});
    store.WriteRoomPictures("OUTSIDE");
    store.WriteRoom("SHOP", "Boats", "Boats", "----", {});
    store.WriteBaseDat("Boats", {"k0;Lakewake 21;A fast boat.;1;", "k1;Surfer;A calm boat.;2;"});
    store.WriteItemPictures("Boats", "k0", platform::Rgb(10, 10, 10), platform::Rgb(20, 20, 20));
    store.WriteItemPictures("Boats", "k1", platform::Rgb(10, 10, 11), platform::Rgb(20, 20, 21));
  }

  using Paso = std::function<void(platform::HeadlessBackend&)>;
  // Runs the program with the steps, each when the program next waits for input (in a dialog
  // too: events without a form go to the active one). Returns the exit code.
  int Ejecuta(std::vector<Paso> pasos) {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& b = *owned;
    size_t siguiente = 0;
    b.on_idle = [&] {
      if (siguiente < pasos.size()) pasos[siguiente++](b);
    };
    brindock::OpcionesSesion opciones;
    opciones.voz = fixture::VozGrabada(habla);
    const int codigo = brindock::EjecutaTienda({"ZORBALIN"}, std::move(owned),
                                               brindock::TiendaEn(store.Root()), opciones);
    EXPECT_EQ(siguiente, pasos.size()) << "the program ended before every step ran";
    return codigo;
  }

  fixture::FixtureStore store;
  std::shared_ptr<Habla> habla = std::make_shared<Habla>();
};

TEST_F(VozSesion, AJourneyThroughRoomsPanelDialogsMenuCatalogueAndProductPages) {
  const Variable speak("BRINDOCK_SPEAK", "1");
  using platform::Key;
  const int codigo = Ejecuta({
      [](auto& b) {
        b.MoveMouse(120, 120);  // zone A
        b.MoveMouse(125, 125);  // within it: nothing new
        b.MoveMouse(320, 210);  // zone C, its hint in Windows-1252
        b.MoveMouse(500, 300);  // nothing lit
        b.MoveMouse(320, 210);  // zone C again, with nothing said in between: silent
        b.MoveMouse(96, 450);   // the panel's exit button
        b.MoveMouse(236, 412);  // room button 1, named by zone C's hint
        b.Click(96, 450);       // the exit question
      },
      [](auto& b) {
        b.MoveMouse(190, 80);  // no
        b.MoveMouse(100, 80);  // yes
        b.Click(190, 80);      // no
      },
      [](auto& b) { b.Click(320, 110); },  // zone B: the game menu
      [](auto& b) {
        b.MoveMouse(305, 145);  // the first setting's second choice
        b.Click(305, 145);      // chosen now
        b.MoveMouse(200, 120);  // the name box
        b.Click(50, 440);       // QUIT
      },
      [](auto& b) { b.Click(120, 120); },  // zone A: the catalogue
      [](auto& b) {
        b.MoveMouse(300, 150);  // item 1
        b.Click(300, 150);      // its product page
      },
      [](auto& b) {
        b.PressKey(Key::F7);
        b.PressKey(Key::F7);  // asked again: said again
        b.Click(600, 250);    // the next product
      },
      [](auto& b) {
        b.MoveMouse(30, 450);   // the back button
        b.PressKey(Key::F6);    // off
        b.MoveMouse(600, 190);  // the previous product: not said
        b.PressKey(Key::F6);    // on
        b.Click(30, 450);       // back to the catalogue page
      },
      [](auto& b) {
        b.MoveMouse(500, 470);  // away from the buttons
        b.Click(30, 450);       // back to the room
      },
      [](auto& b) { b.Click(150, 450); },  // the web-pages button
      [](auto& b) { b.Click(100, 80); },   // yes
      [](auto& b) {
        b.MoveMouse(50, 50);  // the first page
        b.Click(200, 50);     // the second
      },
  });
  EXPECT_EQ(codigo, 3);  // web page 1
  const Dicho esperado{
      "Outside",
      "Into the shop",
      "Caf\xc3\xa9",
      "Exit Zorbalin",
      "Caf\xc3\xa9",
      "Exit Zorbalin",
      "Do you want to exit Zorbalin?",
      "No",
      "Yes",
      "No",
      "Game menu",
      "Game menu",
      "First setting, 2 of 2",
      "First setting, 2 of 2, chosen",
      "Name, PLAYER1",
      "Quit",
      "Into the shop",
      "Boats",
      "Lakewake 21",
      "Lakewake 21",
      "A fast boat.",
      "A fast boat.",
      "Next product",
      "Surfer",
      "Back",
      "Speech off",
      "Speech on",
      "Back",
      "Outside",
      "Go to web pages",
      "If you go to a web page, Zorbalin will be closed. Do you want to continue?",
      "Yes",
      "Web page 1",
      "Web page 2",
  };
  EXPECT_EQ(habla->dicho, esperado);
}

TEST_F(VozSesion, OffByDefaultUntilF6EvenInTheGameMenusNameBox) {
  const Variable speak("BRINDOCK_SPEAK", std::nullopt);
  Ejecuta({
      [](auto& b) {
        b.MoveMouse(120, 120);  // zone A: nothing said
        b.Click(320, 110);      // the game menu
      },
      [](auto& b) {
        b.MoveMouse(200, 120);  // the name box
        b.PressKey(platform::Key::F6);
        b.TypeText("x");  // the name box still has the keyboard
        b.MoveMouse(305, 145);
        b.Click(50, 440);  // QUIT
      },
  });
  EXPECT_EQ(habla->conexiones, 1);
  EXPECT_EQ(habla->dicho, (Dicho{"Speech on", "First setting, 2 of 2", "Quit"}));
}

}  // namespace
