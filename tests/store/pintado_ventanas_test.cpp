// What the program's own windows leave behind: a question, the game menu, an error box or a
// picture of command E going away over the screen gives it the paints (and with them the
// panel slides) that every desktop sees alike, and an expose from the window system adds none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/question.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using fixture::kPanel;
using fixture::kPanelHeight;

// Slides of the panel into place in the screen's frames since `from`: column 10 of the panel
// strip shows no grey at the strip's top (the panel out) and then the grey of the first step.
int Entradas(Tienda& t, size_t from) {
  const auto& frames = t.Backend().frames;
  const auto& captions = t.Backend().captions;
  int entradas = 0;
  int anterior = -1;  // the last offset seen in a frame of the screen
  for (size_t i = from; i < frames.size(); ++i) {
    if (captions[i] != "Brindock") continue;
    int y = 0;
    while (y < kPanelHeight && frames[i].At(10, 480 - kPanelHeight + y) != kPanel) ++y;
    if (anterior == kPanelHeight && y == kPanelHeight - 16) ++entradas;
    anterior = y;
  }
  return entradas;
}

void Responde(Tienda& t, bool si) {
  t.Then([&t, si](platform::Form& activa) {
    if (dynamic_cast<brindock::TDialogo*>(&activa)) t.Backend().Click(si ? 100 : 200, 80);
  });
}

struct Caso {
  const char* nombre;
  const char* sala;  // the room on screen first (a pop-up is entered from ROOMA)
  std::function<void(Tienda&)> accion;
  int pintados;      // paints of the screen
  int entradas;      // slides of the panel into place
  bool panel;        // the panel is in place at the end
  size_t cajas = 0;  // error boxes shown
};

TEST(PintadoVentanas, EachPathPaintsTheScreenAsOftenAsItsWindowsWentAway) {
  const Caso casos[] = {
      {"zone command Q answered no", "ROOMA",
       [](Tienda& t) {
         Responde(t, false);
         t.Backend().Click(20, 20);
       },
       1, 1, true},
      {"zone command P answered no", "ROOMA",
       [](Tienda& t) {
         Responde(t, false);
         t.Backend().Click(20, 120);
       },
       1, 1, true},
      {"the panel's exit button answered no: the repaint settles the dialog's request", "ROOMA",
       [](Tienda& t) {
         Responde(t, false);
         t.Screen().SobreSalir = true;
         t.Screen().FormClick();
       },
       1, 1, true},
      {"the panel's web button answered no", "ROOMA",
       [](Tienda& t) {
         Responde(t, false);
         t.Screen().SobreWeb = true;
         t.Screen().FormClick();
       },
       1, 1, true},
      {"QUIT in the game menu of command W", "ROOMA",
       [](Tienda& t) {
         t.Then([&t](platform::Form&) { t.Backend().Click(50, 440); });
         t.Backend().Click(20, 220);
       },
       1, 1, true},
      {"an error box: the room is painted again with its panel", "ROOMA",
       [](Tienda& t) { t.Backend().Click(20, 320); }, 1, 1, true, 1},
      {"a picture of command E clicked away slides the panel in without a paint", "ROOMA",
       [](Tienda& t) {
         t.Backend().Click(400, 20);
         t.App().ProcessMessages();
         t.Backend().Click(5, 5);
       },
       0, 1, true},
      {"a pop-up room's question: its load's repaint settles the dialog's request", "_POP",
       [](Tienda& t) {
         Responde(t, false);
         t.Backend().Click(20, 20);
       },
       1, 0, true},  // the flag as the room before left it; a pop-up shows no panel
      {"an expose from the window system", "ROOMA",
       [](Tienda& t) { t.Backend().Expose(&t.Screen()); }, 0, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tienda t;
    t.Backend().RecordFrames();
    t.Room("ROOMA", "Room A",
           {{"Q", 10, 10, 40, 40, "quit"},
            {"P", 10, 110, 40, 40, "web"},
            {"W", 10, 210, 40, 40, "menu"},
            {"T:NULL:NOSUCH", 10, 310, 40, 40, "nowhere"},
            {"E:picture", 390, 10, 40, 40, "look"}});
    t.Room("_POP", "", {{"Q", 10, 10, 40, 40, "quit"}});
    t.store.WriteBmp("misc/picture.grf", 640, 480, platform::Rgb(1, 2, 3));
    t.Open("ROOMA");
    if (std::string(c.sala) != "ROOMA") t.Screen().CargaSala(c.sala);
    t.App().ProcessMessages();
    const int pintados = t.Screen().Paints();
    const size_t desde = t.Backend().frames.size();
    const size_t cajas = t.Backend().boxes.size();
    c.accion(t);
    t.App().ProcessMessages();
    ASSERT_TRUE(t.Screen().Visible());
    EXPECT_EQ(t.Screen().Paints() - pintados, c.pintados);
    EXPECT_EQ(Entradas(t, desde), c.entradas);
    EXPECT_EQ(t.Screen().PanelVisible, c.panel);
    EXPECT_EQ(t.Backend().boxes.size() - cajas, c.cajas);
  }
}

}  // namespace
