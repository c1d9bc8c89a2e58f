// The question dialog and the screen's Pregunta.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/question.h"
#include "rotulos/fonter.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using fixture::kRoomBase;
using fixture::kRoomLit;
using platform::Color;
using platform::Rgb;

// The 0 colours stand for the unlit pictures and the 1 colours for the lit ones, with B for the
// look chosen by EstiloB. The pixel checks compare for equality, so these must match the flat
// fills of the store's dialog pictures.
constexpr Color kDialogo0 = Rgb(40, 40, 40);
constexpr Color kDialogo1 = Rgb(200, 200, 200);
constexpr Color kDialogoB0 = Rgb(40, 0, 40);
constexpr Color kDialogoB1 = Rgb(200, 0, 200);

// Gives the 1-based place of a character in Alfabeto, so its first character gives 1, and 0 means
// it is not there. The sizeof bound holds only while Alfabeto is a true array; with a pointer it
// would search just the pointer's size.
int Celda(char c) {
  const void* p = std::memchr(brindock::Alfabeto, c, sizeof brindock::Alfabeto);
  return p ? static_cast<int>(static_cast<const char*>(p) - brindock::Alfabeto) + 1 : 0;
}

// A dialog made and filled as Pregunta does, for driving its handlers directly.
platform::FormPtr<brindock::TDialogo> Dialogo(Tienda& t, bool estilo_b, const std::string& l1,
                                              const std::string& l2, const std::string& l3) {
  auto d = platform::MakeForm<brindock::TDialogo>();
  d->Linea1 = l1;
  d->Linea2 = l2;
  d->Linea3 = l3;
  d->EstiloB = estilo_b;
  // Ruta is where the click sound is looked for, and also the pictures and font when the current
  // folder lacks them, so it has to be set before the first FormPaint.
  d->Ruta = t.store.Root();
  return d;
}

// The size test comes first because the subtraction is unsigned: with a shorter s it would wrap
// round and compare would throw instead of giving false.
bool TerminaEn(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

TEST(TDialogo, EachLookHasItsPicturesAndStripFontAndLinesAreCentred) {
  struct Caso {
    bool estilo_b;
    Color fondo;
    const char* fuente;
  };
  for (const Caso& c :
       {Caso{false, kDialogo0, "misc/lcarlisle.ftf"}, Caso{true, kDialogoB0, "misc/hand.ftf"}}) {
    Tienda t;
    // The two strip fonts differ in their cell widths, so the centring tells them apart.
    t.store.WriteStripFont("misc/hand.ftf", std::vector<int>(98, 5), 20);
    t.Start();
    auto d = Dialogo(t, c.estilo_b, "Do you want to exit", "Zorbalin?", "");
    d->FormPaint();
    EXPECT_TRUE(d->Cargado);
    brindock::TFuente f;
    brindock::CargaFuente(f, c.fuente);
    struct Linea {
      std::string texto;
      int y;
    };
    // The 20-row fixture font makes lines 1 and 2 overlap on rows 26..28: line 2 is looked
    // at below them.
    for (const Linea& l : {Linea{"Do you want to exit", 10 + 1}, Linea{"Zorbalin?", 26 + 14}}) {
      // The dialog is 300 pixels wide, so a text 100 wide would start at x = 100. The checks take
      // the first column of the first letter and the background column just left of it, which
      // catches a shift of a single pixel in either direction.
      const int x = (300 - brindock::AnchoTexto(f, l.texto)) / 2;
      EXPECT_EQ(d->GetCanvas().Pixel(x, l.y), fixture::StripCellColor(Celda(l.texto[0])))
          << l.texto << " estilo " << c.estilo_b;
      EXPECT_EQ(d->GetCanvas().Pixel(x - 1, l.y), c.fondo) << l.texto << " estilo " << c.estilo_b;
    }
    // Released before the loop below, whose ASSERT_EQ leaves the test at once on a failure and
    // would skip a later release.
    brindock::LiberaFuente(f);
    // The empty third line draws nothing.
    for (int x = 0; x < 300; ++x) ASSERT_EQ(d->GetCanvas().Pixel(x, 50), c.fondo) << x;
  }
}

TEST(TDialogo, ALineWiderThanTheDialogIsCutAtBothEdges) {
  Tienda t;
  t.Start();
  // Fifty letters outgrow the 300 pixels once a cell is wider than 6, which makes the centred
  // start negative. Columns 0 and 299 must then both show letter pixels.
  auto d = Dialogo(t, false, std::string(50, 'W'), "", "");
  d->FormPaint();
  const Color w = fixture::StripCellColor(Celda('W'));
  EXPECT_EQ(d->GetCanvas().Pixel(0, 11), w);
  EXPECT_EQ(d->GetCanvas().Pixel(299, 11), w);
}

TEST(TDialogo, EveryPaintPlaysTheClickSoundFromTheProgramFolder) {
  Tienda t;
  t.Start();
  auto d = Dialogo(t, false, "A", "B", "C");
  const size_t antes = t.Backend().sounds.size();
  d->FormPaint();
  d->FormPaint();
  ASSERT_EQ(t.Backend().sounds.size(), antes + 2);
  const auto& s = t.Backend().sounds.back();
  EXPECT_TRUE(TerminaEn(s.path, "/Sonidos/casqui.wav")) << s.path;
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // path begins with the store's root.
  EXPECT_EQ(s.path.rfind(t.store.Root(), 0), 0u) << s.path;
  EXPECT_GT(s.duration_ms, 0);
}

TEST(TDialogo, PicturesAndFontAreFoundBesideTheProgramWhenNotInTheCurrentFolder) {
  Tienda t;
  t.Start();
  t.App().SetCurrentFolder("/");
  auto d = Dialogo(t, true, "Zorbalin?", "", "");
  d->FormPaint();
  // Pixel (5, 95) lies left of both buttons and below the text lines, so it shows the plain unlit
  // picture.
  EXPECT_EQ(d->GetCanvas().Pixel(5, 95), kDialogoB0);
}

TEST(TDialogo, AMissingPictureFailsThePaintWithoutSoundAndTheNextPaintTriesAgain) {
  Tienda t;
  t.store.Remove("misc/dialog0.grf");
  t.Start();
  auto d = Dialogo(t, false, "A", "", "");
  const size_t sonidos = t.Backend().sounds.size();
  EXPECT_THROW(d->FormPaint(), platform::EFOpenError);
  EXPECT_FALSE(d->Cargado);
  EXPECT_EQ(t.Backend().sounds.size(), sonidos);
  // The same dialog is painted again once the file exists: the failed load left Cargado false, so
  // this paint loads afresh.
  t.store.WriteBmp("misc/dialog0.grf", 300, 100, kDialogo0);
  d->FormPaint();
  EXPECT_TRUE(d->Cargado);
  EXPECT_EQ(d->GetCanvas().Pixel(5, 95), kDialogo0);
}

TEST(TDialogo, EachLookReadsItsOwnTwoPictures) {
  struct Caso {
    const char* fichero;
    bool estilo_b;
    bool luz;  // the lit picture, seen under the yes button
  };
  const Caso casos[] = {{"misc/dialog0.grf", false, false},
                        {"misc/dialog1.grf", false, true},
                        {"misc/dialogb0.grf", true, false},
                        {"misc/dialogb1.grf", true, true}};
  constexpr Color kPropio = Rgb(7, 77, 177);
  for (const Caso& c : casos) {
    Tienda t;
    t.store.Remove(c.fichero);
    t.Start();
    // The first paint needs both pictures of its look, so a missing lit one throws here too,
    // before any button has been hovered.
    EXPECT_THROW(Dialogo(t, c.estilo_b, "A", "", "")->FormPaint(), platform::EFOpenError)
        << c.fichero;
    auto otro = Dialogo(t, !c.estilo_b, "A", "", "");
    otro->FormPaint();
    EXPECT_TRUE(otro->Cargado) << c.fichero;
    t.store.WriteBmp(c.fichero, 300, 100, kPropio);
    auto d = Dialogo(t, c.estilo_b, "A", "", "");
    d->FormPaint();
    // The lit picture reaches the canvas only through a hover; (100, 80) is inside the yes button.
    if (c.luz) d->FormMouseMove(0, 100, 80);
    EXPECT_EQ(d->GetCanvas().Pixel(100, 80), kPropio) << c.fichero;
  }
}

TEST(TDialogo, HoverAreasAreInclusiveAndTheCursorFollowsThem) {
  struct Caso {
    int x, y;
    bool si, no;
  };
  // The points pin both areas down to the pixel: yes covers x 79 to 142 and no covers x 159 to
  // 222, both over y 65 to 96, with a gap at 143 to 158 that belongs to neither.
  const Caso casos[] = {
      {79, 65, true, false},   {142, 96, true, false},  {110, 80, true, false},
      {78, 80, false, false},  {110, 64, false, false}, {110, 97, false, false},
      {143, 80, false, false}, {158, 80, false, false}, {159, 65, false, true},
      {222, 96, false, true},  {223, 80, false, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.Start();
    auto d = Dialogo(t, false, "", "", "");
    d->FormPaint();
    d->FormMouseMove(0, c.x, c.y);
    EXPECT_EQ(d->SobreSi, c.si) << c.x << "," << c.y;
    EXPECT_EQ(d->SobreNo, c.no) << c.x << "," << c.y;
    ASSERT_FALSE(t.Backend().cursors.empty());
    EXPECT_EQ(t.Backend().cursors.back(),
              c.si || c.no ? platform::crHandPoint : platform::crDefault)
        << c.x << "," << c.y;
  }
}

TEST(TDialogo, TheLitCopyExcludesTheRightAndBottomEdgesAndIsRedrawnOnlyOnChange) {
  Tienda t;
  t.Start();
  auto d = Dialogo(t, false, "", "", "");
  d->FormPaint();
  auto& cv = d->GetCanvas();
  // The far corner still counts as hovering, yet the copy stops one pixel short of it: columns 79
  // to 141 and rows 65 to 95 are lit.
  d->FormMouseMove(0, 142, 96);
  EXPECT_EQ(cv.Pixel(79, 65), kDialogo1);
  EXPECT_EQ(cv.Pixel(141, 95), kDialogo1);
  EXPECT_EQ(cv.Pixel(142, 95), kDialogo0);
  EXPECT_EQ(cv.Pixel(141, 96), kDialogo0);
  EXPECT_EQ(cv.Pixel(78, 65), kDialogo0);
  EXPECT_EQ(cv.Pixel(180, 80), kDialogo0);

  // Moving inside the lit button copies nothing again.
  cv.SetPixel(100, 80, platform::clWhite);
  d->FormMouseMove(0, 101, 81);
  EXPECT_EQ(cv.Pixel(100, 80), platform::clWhite);
  const size_t cursores = t.Backend().cursors.size();
  d->FormMouseMove(0, 102, 81);
  EXPECT_EQ(t.Backend().cursors.size(), cursores + 1);  // the cursor is set on every move

  // Straight from yes to no: yes goes dark, no lights up.
  d->FormMouseMove(0, 200, 80);
  EXPECT_FALSE(d->SobreSi);
  EXPECT_TRUE(d->SobreNo);
  EXPECT_EQ(cv.Pixel(100, 80), kDialogo0);
  EXPECT_EQ(cv.Pixel(200, 80), kDialogo1);

  // A repaint draws the lit button dark again; it stays dark while the pointer stays.
  d->FormPaint();
  // SobreNo is still set from the move to (200, 80), so this move is no change of button and
  // copies nothing over the repainted picture.
  d->FormMouseMove(0, 201, 80);
  EXPECT_EQ(cv.Pixel(200, 80), kDialogo0);
}

// The answers of Pregunta on a screen, with the click sound.
TEST(Pregunta, ResultsOfTheYesAndNoButtonsAndOfACloseRequest) {
  struct Caso {
    int x, y;  // a click, or none
    int resultado;
    int sonidos_del_clic;
  };
  const Caso casos[] = {
      {100, 80, platform::mrYes, 1},
      {200, 80, platform::mrNo, 1},
      {150, 80, platform::mrCancel, 0},  // the gap: nothing, then the window is closed
      {-1, -1, platform::mrCancel, 0},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.Room("ROOMA", "Room A", {});
    t.Open("ROOMA");
    size_t antes = 0;
    t.Then([&](platform::Form& activa) {
      // A failed ASSERT leaves only this lambda, not the test: the click is skipped and Pregunta
      // still has to return.
      ASSERT_NE(dynamic_cast<brindock::TDialogo*>(&activa), nullptr);
      // Counted inside the step, just before the click, so that sounds made earlier are left out.
      antes = t.Backend().sounds.size();
      if (c.x >= 0) t.Backend().Click(c.x, c.y);
    });
    t.Then([&](platform::Form&) {
      EXPECT_EQ(t.Backend().sounds.size(), antes + static_cast<size_t>(c.sonidos_del_clic));
    });
    // Pregunta returns only when the dialog has ended, so the steps that act on it have to be
    // queued beforehand.
    EXPECT_EQ(t.Screen().Pregunta("Do you want to exit", "Zorbalin?", "", false), c.resultado)
        << c.x;
  }
}

TEST(Pregunta, TheDialogIsCentredOnTheWholeDisplayAboveTheScreen) {
  Tienda t(platform::DisplayInfo{800, 600});
  t.Room("ROOMA", "Room A", {});
  t.Open("ROOMA");
  int izquierda = -1, arriba = -1;
  bool encima = false;
  t.Then([&](platform::Form& activa) {
    izquierda = activa.Left();
    arriba = activa.Top();
    encima = activa.stay_on_top && activa.InModalLoop();
  });
  t.Screen().Pregunta("A", "B", "C", true);
  // The dialog is 300 by 100, so on this display it starts at (800 - 300) / 2 = 250 and (600 -
  // 100) / 2 = 250. Centring on a 640 by 480 area would give 170 and 190 instead.
  EXPECT_EQ(izquierda, 250);
  EXPECT_EQ(arriba, 250);
  EXPECT_TRUE(encima);
}

TEST(Pregunta, RelightsTheLitAndMarkedZonesAfterwards) {
  Tienda t;
  t.Room("ROOMA", "Room A",
         {{"N", 10, 10, 40, 30, "lit"},
          {"N", 100, 10, 40, 30, "marked", true},
          {"N", 200, 10, 40, 30, "dark"}});
  t.Open("ROOMA");
  // The first zone is lit by hand and the second is marked in the room's data, so each of the two
  // reasons for relighting has its own zone; the third has neither.
  t.Screen().Zonas.Objects(0)->Encendida = true;
  auto& cv = t.Screen().GetCanvas();
  cv.brush_color = platform::clBlack;
  // Blacking out the canvas makes anything that is lit afterwards the work of Pregunta.
  cv.FillRect(platform::Rect{0, 0, 640, 300});
  t.Screen().Pregunta("A", "", "", false);
  EXPECT_EQ(t.Pixel(10, 10), kRoomLit);
  // The zone starts at (10, 10) and is 40 by 30, so its last pixel is (49, 39); without the right
  // and bottom edges the copy ends at (48, 38).
  EXPECT_EQ(t.Pixel(48, 38), kRoomLit);
  EXPECT_EQ(t.Pixel(49, 38),
            platform::clBlack);  // the zone's right and bottom edges are not copied
  EXPECT_EQ(t.Pixel(48, 39), platform::clBlack);
  EXPECT_EQ(t.Pixel(120, 20), kRoomLit);
  EXPECT_EQ(t.Pixel(220, 20), platform::clBlack);
  EXPECT_EQ(t.Pixel(400, 200), platform::clBlack);  // an ordinary room is not reloaded
}

TEST(Pregunta, APopUpRoomIsLoadedAgainBeforeTheZonesAreRelit) {
  Tienda t;
  t.Room("ROOMA", "Room A", {});
  t.Room("_POP", "Pop", {{"N", 10, 10, 40, 30, "marked", true}});
  t.Open("ROOMA");
  t.Screen().CargaSala("_POP");
  // Only a pop-up room is reloaded after a question, so in another mode the checks below would
  // mean nothing.
  ASSERT_EQ(t.Screen().Modo, brindock::mdVentana);
  auto& cv = t.Screen().GetCanvas();
  cv.brush_color = platform::clBlack;
  cv.FillRect(platform::Rect{0, 0, 640, 480});
  // Taken after the room's first load, so only pauses made during Pregunta count.
  const size_t pausas = t.Backend().sleeps.size();
  t.Screen().Pregunta("A", "", "", true);
  EXPECT_EQ(t.Screen().SalaActual, "_POP");
  EXPECT_GT(t.Backend().sleeps.size(), pausas);  // the load's pause
  // This point is outside the zone and was black, so the room's base colour can have come back
  // only through the reload.
  EXPECT_EQ(t.Pixel(400, 200), kRoomBase);
  EXPECT_EQ(t.Pixel(20, 20), kRoomLit);
}

}  // namespace
