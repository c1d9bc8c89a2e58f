// The game menu: marks, click areas, the name box, QUIT and PLAY, and a second showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using platform::Color;
using platform::Rgb;

constexpr Color kFondo = Rgb(20, 20, 80);      // rooms\gmenu.grf
constexpr Color kMarcaBase = Rgb(60, 60, 60);  // rooms\ma0.grf
constexpr Color kMarcaLuz = Rgb(250, 200, 0);  // rooms\ma1.grf

struct Marca {
  int x, y;
};
// Mark positions of the three groups, in drawing order.
const Marca kMarcas[] = {{204, 139}, {299, 139},                           // two-way
                         {214, 284}, {217, 303}, {217, 323},               // three-way
                         {206, 184}, {208, 203}, {210, 223}, {211, 240}};  // game

// What each mark shows: 'L' lit, 'B' not chosen, '-' not drawn.
std::string Marcas(brindock::TMenuJuego& menu) {
  std::string s;
  for (const Marca& m : kMarcas) {
    // The centre of the 15 x 13 mark picture.
    const Color c = menu.GetCanvas().Pixel(m.x + 7, m.y + 6);
    s += c == kMarcaLuz ? 'L' : c == kMarcaBase ? 'B' : c == kFondo ? '-' : '?';
  }
  return s;
}

// Clicks the centre of a 15 x 13 click area, or of a button.
void ClicEn(platform::HeadlessBackend& b, int x, int y, int w = 15, int h = 13) {
  b.Click(x + w / 2, y + h / 2);
}
void Quit(platform::HeadlessBackend& b) {
  ClicEn(b, 26, 418, 54, 52);
}
void Play(platform::HeadlessBackend& b) {
  ClicEn(b, 562, 418, 49, 51);
}

struct CasoMarcas {
  int doble, triple, juego;
  const char* esperado;
};

TEST(MenuJuego, MarksFollowTheValuesIncludingUnusualOnes) {
  const CasoMarcas casos[] = {
      {0, 0, 10,
       "LB"
       "LBB"
       "LBBB"},
      {1, 1, 20,
       "BL"
       "BLB"
       "BLBB"},
      {0, 2, 30,
       "LB"
       "BBL"
       "BBLB"},
      {1, 0, 40,
       "BL"
       "LBB"
       "BBBL"},
      // Any value other than 0 lights the second two-way mark and the third three-way mark;
      // a game choice outside 10..40 draws no mark in its column at all.
      {5, 7, 0,
       "BL"
       "BBL"
       "----"},
      {-1, -2, 15,
       "BL"
       "BBL"
       "----"},
  };
  for (const CasoMarcas& c : casos) {
    Tienda t;
    t.Start();
    auto& menu = t.Menu();
    menu.OpcionDoble = c.doble;
    menu.OpcionTriple = c.triple;
    menu.JuegoElegido = c.juego;
    menu.FormPaint();
    EXPECT_EQ(Marcas(menu), c.esperado) << c.doble << "/" << c.triple << "/" << c.juego;
  }
}

TEST(MenuJuego, EachClickAreaSetsItsValueAndRedrawsAllMarksWhileTheMenuStaysOpen) {
  struct Caso {
    int x, y;  // click area
    int doble, triple, juego;
    const char* marcas;
  };
  // Start: 1, 1, 20. The areas of Image6, Image8 and Image10 lie beside their marks.
  const Caso casos[] = {
      {204, 139, 0, 1, 20,
       "LB"
       "BLB"
       "BLBB"},
      {299, 139, 1, 1, 20,
       "BL"
       "BLB"
       "BLBB"},
      {215, 286, 1, 0, 20,
       "BL"
       "LBB"
       "BLBB"},
      {217, 303, 1, 1, 20,
       "BL"
       "BLB"
       "BLBB"},
      {218, 321, 1, 2, 20,
       "BL"
       "BBL"
       "BLBB"},
      {206, 184, 1, 1, 10,
       "BL"
       "BLB"
       "LBBB"},
      {210, 203, 1, 1, 20,
       "BL"
       "BLB"
       "BLBB"},
      {210, 223, 1, 1, 30,
       "BL"
       "BLB"
       "BBLB"},
      {211, 240, 1, 1, 40,
       "BL"
       "BLB"
       "BBBL"},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.Start();
    auto& menu = t.Menu();
    menu.OpcionDoble = 1;
    menu.OpcionTriple = 1;
    menu.JuegoElegido = 20;
    std::string visto;
    bool abierto = false;
    t.Then([&](platform::Form&) { ClicEn(t.Backend(), c.x, c.y); });
    t.Then([&](platform::Form& activa) {
      abierto = &activa == &menu && menu.InModalLoop();
      visto = Marcas(menu);
      Play(t.Backend());
    });
    EXPECT_EQ(menu.ShowModal(), platform::mrOk);
    EXPECT_TRUE(abierto) << c.x << "," << c.y;
    EXPECT_EQ(visto, c.marcas) << c.x << "," << c.y;
    EXPECT_EQ(menu.OpcionDoble, c.doble);
    EXPECT_EQ(menu.OpcionTriple, c.triple);
    EXPECT_EQ(menu.JuegoElegido, c.juego);
  }
}

TEST(MenuJuego, NameBoxTakesTwelveTypedCharactersInUpperCase) {
  Tienda t;
  t.Start();
  auto& menu = t.Menu();
  t.Then([&](platform::Form&) {
    t.Backend().TypeText("ace9 lowercase");
    Play(t.Backend());
  });
  EXPECT_EQ(menu.ShowModal(), platform::mrOk);
  EXPECT_EQ(menu.Edit1.Text(), "ACE9 LOWERCA");
  EXPECT_EQ(menu.NombreJugador, "ACE9 LOWERCA");

  // A longer name set from the saved file is kept whole; typing adds nothing to it.
  menu.Edit1.SetText("ABCDEFGHIJKLMNOP");
  t.Then([&](platform::Form&) {
    t.Backend().TypeText("Q");
    Quit(t.Backend());
  });
  EXPECT_EQ(menu.ShowModal(), platform::mrCancel);
  EXPECT_EQ(menu.NombreJugador, "ABCDEFGHIJKLMNOP");
}

TEST(MenuJuego, QuitPlayAndCloseRequestGiveTheirResultsAndTakeTheName) {
  struct Caso {
    void (*boton)(platform::HeadlessBackend&);
    int resultado;
    const char* nombre;
  };
  const Caso casos[] = {
      {Quit, platform::mrCancel, "QUITTER"},
      {Play, platform::mrOk, "PLAYER9"},
      {nullptr, platform::mrCancel, "PREVIOUS"},  // closed by the system: the name is not taken
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.Start();
    auto& menu = t.Menu();
    menu.NombreJugador = "PREVIOUS";
    menu.Edit1.SetText("");
    t.Then([&](platform::Form&) {
      t.Backend().TypeText(c.boton ? c.nombre : "TYPED");
      if (c.boton) c.boton(t.Backend());
    });
    EXPECT_EQ(menu.ShowModal(), c.resultado) << c.nombre;
    EXPECT_EQ(menu.NombreJugador, c.nombre);
  }
}

TEST(MenuJuego, AnEmptyNameBoxGivesAnEmptyName) {
  Tienda t;
  t.Start();
  auto& menu = t.Menu();
  menu.NombreJugador = "PLAYER1";
  menu.Edit1.SetText("");
  t.Then([&](platform::Form&) { Play(t.Backend()); });
  EXPECT_EQ(menu.ShowModal(), platform::mrOk);
  EXPECT_EQ(menu.NombreJugador, "");
}

TEST(MenuJuego, ShownASecondTimeItKeepsItsValuesAndName) {
  Tienda t;
  t.Start();
  auto& menu = t.Menu();
  menu.OpcionDoble = 0;
  menu.OpcionTriple = 0;
  menu.JuegoElegido = 10;
  menu.Edit1.SetText("");
  t.Then([&](platform::Form&) {
    ClicEn(t.Backend(), 299, 139);
    ClicEn(t.Backend(), 218, 321);
    ClicEn(t.Backend(), 210, 223);
    t.Backend().TypeText("bob");
    Quit(t.Backend());
  });
  EXPECT_EQ(menu.ShowModal(), platform::mrCancel);

  std::string visto;
  t.Then([&](platform::Form&) {
    visto = Marcas(menu);
    Play(t.Backend());
  });
  EXPECT_EQ(menu.ShowModal(), platform::mrOk);
  EXPECT_EQ(visto,
            "BL"
            "BBL"
            "BBLB");
  EXPECT_EQ(menu.Edit1.Text(), "BOB");
  EXPECT_EQ(menu.NombreJugador, "BOB");
  EXPECT_EQ(menu.OpcionDoble, 1);
  EXPECT_EQ(menu.OpcionTriple, 2);
  EXPECT_EQ(menu.JuegoElegido, 30);
}

TEST(MenuJuego, QuitAndPlayAreRoundButtonsDrawnByTheProgram) {
  // The buttons do not come from the data: without a background the form's colour shows
  // around them.
  for (bool con_fondo : {true, false}) {
    Tienda t;
    if (!con_fondo) t.store.Remove("rooms/gmenu.grf");
    t.Start();
    auto& menu = t.Menu();
    menu.FormPaint();
    const platform::Surface cuadro = menu.ComposeFrame();
    const Color purpura = con_fondo ? kFondo : platform::clPurple;
    struct Caso {
      int x, y, w, h;
      bool rojo;
    };
    for (const Caso& c : {Caso{26, 418, 54, 52, true}, Caso{562, 418, 49, 51, false}}) {
      // Left of the centre, clear of the word: the button's face.
      const Color cara = cuadro.At(c.x + c.w / 2 - 16, c.y + c.h / 2);
      if (c.rojo) {
        EXPECT_GT(platform::RedOf(cara), 150);
        EXPECT_LT(platform::GreenOf(cara), 100);
      } else {
        EXPECT_GT(platform::GreenOf(cara), 120);
        EXPECT_LT(platform::RedOf(cara), 100);
      }
      // Round: the corners show the form behind the button.
      EXPECT_EQ(cuadro.At(c.x, c.y), purpura);
      EXPECT_EQ(cuadro.At(c.x + c.w - 1, c.y + c.h - 1), purpura);
      // The word is written on it: some pixels of the face are light.
      int claros = 0;
      for (int y = c.y + c.h / 2 - 6; y <= c.y + c.h / 2 + 6; ++y)
        for (int x = c.x + 8; x < c.x + c.w - 8; ++x)
          if (platform::RedOf(cuadro.At(x, y)) > 220 && platform::GreenOf(cuadro.At(x, y)) > 220 &&
              platform::BlueOf(cuadro.At(x, y)) > 220)
            ++claros;
      EXPECT_GT(claros, 10);
    }
  }
}

TEST(MenuJuego, MissingPicturesLeaveTheLaterOnesEmptyAndTheMenuWorks) {
  struct Caso {
    const char* falta;
    bool fondo, luz, base;
  };
  const Caso casos[] = {
      {"rooms/gmenu.grf", false, false, false},
      {"rooms/ma1.grf", true, false, false},
      {"rooms/ma0.grf", true, true, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.store.Remove(c.falta);
    t.Start();
    auto& menu = t.Menu();
    EXPECT_EQ(!menu.Fondo.Empty(), c.fondo) << c.falta;
    EXPECT_EQ(!menu.MarcaLuz.Empty(), c.luz) << c.falta;
    EXPECT_EQ(!menu.MarcaBase.Empty(), c.base) << c.falta;
    menu.JuegoElegido = 20;
    t.Then([&](platform::Form&) {
      ClicEn(t.Backend(), 211, 240);
      Play(t.Backend());
    });
    EXPECT_EQ(menu.ShowModal(), platform::mrOk) << c.falta;
    EXPECT_EQ(menu.JuegoElegido, 40);
  }
}

}  // namespace
