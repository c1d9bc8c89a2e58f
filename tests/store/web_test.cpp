// The web-page dialog: choices under the pointer, the cursor, clicks and close requests.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/web.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using platform::Color;
using platform::Rgb;

// The two colours differ so that reading one pixel tells the plain picture from the lit one.
constexpr Color kWeb0 = Rgb(0, 40, 40);
constexpr Color kWeb1 = Rgb(0, 200, 200);

struct Opcion {
  int pagina, x, y;
};
// The upper left corner of each choice. No choice has the number 4, and choice 3 starts at x 154,
// one pixel left of 1 and 5.
const Opcion kOpciones[] = {{0, 13, 7},   {1, 155, 7},   {2, 298, 7},
                            {3, 154, 98}, {5, 155, 188}, {6, 298, 188}};

platform::FormPtr<brindock::TWebForm> Web(Tienda& t) {
  auto w = platform::MakeForm<brindock::TWebForm>();
  w->Ruta = t.store.Root();
  return w;
}

// Which choices are drawn lit, as a string of their numbers; a point inside each choice that no
// other choice covers.
std::string Encendidas(brindock::TWebForm& w) {
  std::string s;
  for (const Opcion& o : kOpciones) {
    // The offset keeps clear of the row that choices 3 and 5 share: for 5 the point is (225, 233),
    // well below 3.
    if (w.GetCanvas().Pixel(o.x + 70, o.y + 45) == kWeb1) s += char('0' + o.pagina);
  }
  return s;
}

TEST(TWebForm, ThePointerSelectsTheChoiceUnderItWithInclusiveEdges) {
  struct Caso {
    int x, y;
    bool sobre;
    int pagina;  // after a first move to (1, 1), which leaves Pagina at 0
    const char* encendidas;
  };
  // Both edges count as inside. Choice 0 runs from 13 to 154 across and 7 to 97 down, so x 155 is
  // already choice 1, while x 297 falls in the gap between 1, which ends at 296, and 2, which
  // starts at 298. Row 188 belongs to both 3 and 5: both light, and Pagina takes 5.
  const Caso casos[] = {
      {13, 7, true, 0, "0"},     {154, 97, true, 0, "0"},  {154, 50, true, 0, "0"},
      {155, 50, true, 1, "1"},   {296, 50, true, 1, "1"},  {297, 50, false, 0, ""},
      {298, 7, true, 2, "2"},    {439, 97, true, 2, "2"},  {440, 50, false, 0, ""},
      {12, 50, false, 0, ""},    {100, 6, false, 0, ""},   {154, 150, true, 3, "3"},
      {153, 150, false, 0, ""},  {100, 150, false, 0, ""}, {13, 278, false, 0, ""},
      {200, 188, true, 5, "35"}, {296, 278, true, 5, "5"}, {200, 279, false, 0, ""},
      {298, 188, true, 6, "6"},  {439, 278, true, 6, "6"}, {297, 230, false, 0, ""},
  };
  for (const Caso& c : casos) {
    // Each case gets its own harness and form, so no highlight or Pagina is carried over from the
    // case before.
    Tienda t;
    t.Start();
    auto w = Web(t);
    w->FormPaint();
    w->FormMouseMove(0, 1, 1);
    w->FormMouseMove(0, c.x, c.y);
    EXPECT_EQ(w->SobreOpcion, c.sobre) << c.x << "," << c.y;
    EXPECT_EQ(w->Pagina, c.pagina) << c.x << "," << c.y;
    EXPECT_EQ(Encendidas(*w), c.encendidas) << c.x << "," << c.y;
  }
}

TEST(TWebForm, TheLitCopyExcludesTheRightAndBottomEdges) {
  Tienda t;
  t.Start();
  auto w = Web(t);
  w->FormPaint();
  w->FormMouseMove(0, 300, 10);
  auto& cv = w->GetCanvas();
  EXPECT_EQ(cv.Pixel(298, 7), kWeb1);
  EXPECT_EQ(cv.Pixel(438, 96), kWeb1);
  // Column 439 and row 97 still select choice 2, but the copied rectangle ends just before them.
  // The area that reacts is thus one pixel wider and taller than the area that lights.
  EXPECT_EQ(cv.Pixel(439, 96), kWeb0);
  EXPECT_EQ(cv.Pixel(438, 97), kWeb0);
}

TEST(TWebForm, LeavingTheChoicesKeepsPaginaAndTheCursorChangesOnlyWithTheState) {
  Tienda t;
  t.Start();
  auto w = Web(t);
  w->FormPaint();
  // Changes are counted from here, so cursors set during start or painting do not matter.
  const size_t inicio = t.Backend().cursors.size();
  w->FormMouseMove(0, 5, 5);  // nothing under it, as before: no cursor change
  EXPECT_EQ(t.Backend().cursors.size(), inicio);
  w->FormMouseMove(0, 350, 50);
  ASSERT_EQ(t.Backend().cursors.size(), inicio + 1);
  EXPECT_EQ(t.Backend().cursors.back(), platform::crHandPoint);
  w->FormMouseMove(0, 360, 60);   // still over a choice
  w->FormMouseMove(0, 200, 150);  // another choice
  // Moving from choice 2 straight to 3 stays over a choice, so no cursor is set although Pagina
  // changes.
  EXPECT_EQ(t.Backend().cursors.size(), inicio + 1);
  EXPECT_EQ(w->Pagina, 3);
  // This point is below choice 0 and left of 5, so it is over nothing.
  w->FormMouseMove(0, 100, 200);
  ASSERT_EQ(t.Backend().cursors.size(), inicio + 2);
  EXPECT_EQ(t.Backend().cursors.back(), platform::crDefault);
  EXPECT_FALSE(w->SobreOpcion);
  EXPECT_EQ(w->Pagina, 3);
  EXPECT_EQ(Encendidas(*w), "");
}

TEST(TWebForm, ARepaintDrawsEveryChoiceUnlitUntilTheNextMove) {
  Tienda t;
  t.Start();
  auto w = Web(t);
  w->FormPaint();
  w->FormMouseMove(0, 50, 50);
  EXPECT_EQ(Encendidas(*w), "0");
  w->FormPaint();
  EXPECT_EQ(Encendidas(*w), "");
  // The pointer stays inside choice 0, so the highlight has to be drawn again even though the
  // selected choice has not changed.
  w->FormMouseMove(0, 51, 50);
  EXPECT_EQ(Encendidas(*w), "0");
}

TEST(TWebForm, PicturesComeFromRutaAndAMissingOneIsTriedAgainOnTheNextPaint) {
  Tienda t;
  t.store.Remove("misc/dialogw0.grf");
  t.Start();
  // With the current folder moved away, the pictures can only be found through Ruta.
  t.App().SetCurrentFolder("/");
  auto w = Web(t);
  EXPECT_THROW(w->FormPaint(), platform::EFOpenError);
  // Cargado must stay false after a failed load, since that is what lets the next FormPaint try
  // again.
  EXPECT_FALSE(w->Cargado);
  // The choices still react.
  w->FormMouseMove(0, 50, 50);
  EXPECT_TRUE(w->SobreOpcion);
  t.store.WriteBmp("misc/dialogw0.grf", 450, 283, kWeb0);
  w->FormPaint();
  EXPECT_TRUE(w->Cargado);
  EXPECT_EQ(w->GetCanvas().Pixel(5, 5), kWeb0);
}

TEST(TWebForm, TheLitChoicesComeFromTheirOwnPictureBesideRuta) {
  Tienda t;
  t.store.Remove("misc/dialogw1.grf");
  t.Start();
  t.App().SetCurrentFolder("/");
  EXPECT_THROW(Web(t)->FormPaint(), platform::EFOpenError);
  // A colour found in no other picture here proves that the lit pixel was read from this file.
  constexpr Color kPropio = Rgb(7, 77, 177);
  t.store.WriteBmp("misc/dialogw1.grf", 450, 283, kPropio);
  auto w = Web(t);
  w->FormPaint();
  EXPECT_EQ(w->GetCanvas().Pixel(50, 50), kWeb0);
  w->FormMouseMove(0, 50, 50);
  EXPECT_EQ(w->GetCanvas().Pixel(50, 50), kPropio);
}

TEST(TWebForm, ModalResultsOfAClickAndOfACloseRequest) {
  struct Caso {
    int x, y;   // where the pointer goes
    bool clic;  // then a click there
    int resultado;
    int pagina;
  };
  // The last case leaves Pagina at 2 but returns mrCancel, so Pagina means a choice was made only
  // when the result is mrOk.
  const Caso casos[] = {
      {200, 188, true, platform::mrOk, 5},
      {297, 50, true, platform::mrCancel, 0},  // a click on nothing does nothing
      {350, 50, false, platform::mrCancel, 2},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.Start();
    auto w = Web(t);
    size_t sonidos = 0;
    // The step is queued before ShowModal, which does not return until the dialog ends. The sounds
    // are counted inside it, so those played earlier are left out.
    t.Then([&](platform::Form&) {
      sonidos = t.Backend().sounds.size();
      if (c.clic) {
        t.Backend().Click(c.x, c.y);
      } else {
        t.Backend().MoveMouse(c.x, c.y);
      }
    });
    EXPECT_EQ(w->ShowModal(), c.resultado) << c.x;
    EXPECT_EQ(w->Pagina, c.pagina) << c.x;
    EXPECT_EQ(t.Backend().sounds.size(), sonidos);  // no sound
  }
}

}  // namespace

namespace {

TEST(TWebForm, IsCentredOnTheWholeDisplayAboveTheScreen) {
  Tienda t(platform::DisplayInfo{800, 600});
  t.Start();
  auto w = Web(t);
  // The values of -1 and false make the test fail if the step below never runs.
  int izquierda = -1, arriba = -1;
  bool encima = false;
  t.Then([&](platform::Form& activa) {
    izquierda = activa.Left();
    arriba = activa.Top();
    // Read while the dialog is open; comparing addresses makes sure the active form is this dialog
    // and not another.
    encima = activa.stay_on_top && &activa == w.get();
  });
  w->ShowModal();
  // That is 175 across and, with integer division of 317, 158 down.
  EXPECT_EQ(izquierda, (800 - 450) / 2);
  EXPECT_EQ(arriba, (600 - 283) / 2);
  EXPECT_TRUE(encima);
}

}  // namespace
