// Clicks in every mode, the right-button blink and the click sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/question.h"
#include "dialogs/web.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using fixture::kPanel;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;

// The size test must come first: without it a text shorter than the ending would make the unsigned
// subtraction wrap to a huge start position, and compare would throw. Callers check only the tail
// of a sound path, so the folder in front of it does not matter.
bool TerminaEn(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// ROOMA: A and B overlap and choose boats 1 and 2; C is marked and has no hint.
void Salas(Tienda& t, const std::string& botones = "----") {
  // Rectangles are x, y, width, height. A covers x 10 to 70 and y 10 to 50, B covers x 40 to 100
  // and y 20 to 60, so they share x 40 to 70, y 20 to 50. A point such as (60, 50) lies in B
  // alone, which lets a test look at B's own pixels.
  t.Room("ROOMA", "Room A",
         {{"S::C:M1", 10, 10, 60, 40, "first"},
          {"S::C:M2", 40, 20, 60, 40, "second"},
          {"N", 200, 10, 40, 30, "NULL", true}},
         botones);
  t.Room("ROOMB", "Room B", {{"N", 300, 300, 20, 20, "only"}});
  t.Room("_POP", "Pop", {{"N", 10, 10, 40, 30, "pop zone"}});
}

// A catalogue room of the given title with n items k0, k1... under database\<title>\.
void Catalogo(Tienda& t, const std::string& titulo, int n) {
  std::vector<std::string> lineas;
  for (int i = 0; i < n; ++i) {
    // The same key names the item's pictures and starts its line in the data file, so the two must
    // be built from one string.
    const std::string k = "k" + std::to_string(i);
    lineas.push_back(k + ";Item " + std::to_string(i) + ";" +
                     "A description long enough to wrap over many lines of the memo on the "
                     "product page, so that its arrows have something to scroll through, "
                     "line after line after line after line after line after line, and then "
                     "some more words so that the text runs well past the memo's two visible "
                     "lines, again and again and again and again and again and again and "
                     "again, to the very end of this long and winding product description.;" +
                     std::to_string(i) + ";");
    // The item number goes into the last colour component, so the pictures of different items
    // differ.
    t.store.WriteItemPictures(titulo, k, platform::Rgb(10, 10, i), platform::Rgb(20, 20, i));
  }
  t.store.WriteBaseDat(titulo, lineas);
  // The room is called CAT whatever the title is, so tests load it with CargaSala("CAT") and the
  // title only selects the kind of catalogue.
  t.store.WriteRoom("CAT", titulo, titulo, "----", {});
}

TEST(FormClick, OnlyTheFirstLitZoneRunsAfterTheClickSound) {
  struct Caso {
    bool a, b;
    int barco;
    size_t sonidos;
  };
  // Both lit must give boat 1, the zone with the lower index; B alone gives 2; none lit must leave
  // the 0 set below and add no sound.
  for (const Caso& c :
       {Caso{true, true, 1, 1}, Caso{false, true, 2, 1}, Caso{false, false, 0, 0}}) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    // Neither zone chooses 0, so a 0 afterwards shows that no command ran.
    t.Screen().BarcoElegido = 0;
    t.Screen().Zonas.Objects(0)->Encendida = c.a;
    t.Screen().Zonas.Objects(1)->Encendida = c.b;
    // Counted from here because only the sounds added by the click matter, not any played while
    // the room opened.
    const size_t antes = t.Backend().sounds.size();
    t.Screen().FormClick();
    EXPECT_EQ(t.Screen().BarcoElegido, c.barco);
    ASSERT_EQ(t.Backend().sounds.size(), antes + c.sonidos);
    // With no lit zone the last sound, if there is one, is older than the click, so its path says
    // nothing about it.
    if (c.sonidos) {
      EXPECT_TRUE(TerminaEn(t.Backend().sounds.back().path, "/Sonidos/casqui.wav"));
    }
  }
}

TEST(FormClick, APictureOfCommandEIsClickedAway) {
  struct Caso {
    brindock::TModo anterior;
    bool panel;  // the panel slides in again
  };
  for (const Caso& c : {Caso{brindock::mdSala, true}, Caso{brindock::mdVentana, false}}) {
    Tienda t;
    Salas(t);
    // One flat colour that the room does not use, so finding kRoomBase afterwards proves that the
    // room was painted over the picture.
    t.store.WriteBmp("misc/pic.grf", 640, 480, platform::Rgb(250, 10, 10));
    t.Open("ROOMA");
    t.Screen().EjecutaOrden("E:pic");
    // Set by hand after the picture is up, because the click returns to whatever mode is stored
    // here. This tries the pop-up case without loading a pop-up.
    t.Screen().ModoAnterior = c.anterior;
    t.Screen().PanelVisible = false;
    // Left lit on purpose: the click has to put the zone out as well as remove the picture. The
    // mouse is placed away from the zones so that nothing has reason to light it again.
    t.Screen().Zonas.Objects(1)->Encendida = true;
    t.Screen().RatonX = 500;
    t.Screen().RatonY = 200;  // over no zone
    t.Screen().FormClick();
    EXPECT_EQ(t.Screen().Modo, c.anterior);
    EXPECT_EQ(t.Screen().PanelVisible, c.panel);
    // (10, 470) lies in the strip the panel covers when it is in. Coming back to a room shows the
    // panel there, coming back to a pop-up leaves the room's own colour.
    EXPECT_EQ(t.Pixel(10, 470), c.panel ? kPanel : kRoomBase);
    EXPECT_EQ(t.Pixel(500, 200), kRoomBase);
    EXPECT_FALSE(t.Screen().Zonas.Objects(1)->Encendida);
    EXPECT_EQ(t.Pixel(60, 50), kRoomBase);
    EXPECT_EQ(t.Pixel(220, 20), kRoomBase);  // marked, but unlit until the next repaint
  }
}

TEST(FormClick, CataloguePageArrowsTurnOnePagePerFlag) {
  Tienda t;
  Salas(t);
  // Nine items at four a page give pages starting at 0, 4 and 8, the last holding a single item.
  Catalogo(t, "Boats", 9);
  t.Open("ROOMA");
  t.Screen().CargaSala("CAT");
  ASSERT_EQ(t.Screen().Modo, brindock::mdCatalogo);
  t.Screen().SobrePaginaSiguiente = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().PrimerArticulo, 4);
  EXPECT_FALSE(t.Screen().SobrePaginaSiguiente);
  t.Screen().FormClick();  // no move in between: the flag is cleared, nothing turns
  EXPECT_EQ(t.Screen().PrimerArticulo, 4);
  t.Screen().SobrePaginaSiguiente = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().PrimerArticulo, 8);
  // The next start would be 12, beyond the nine items, so the page stays at 8. The flag is cleared
  // only when a page really turns, which is why it is still set below.
  t.Screen().SobrePaginaSiguiente = true;  // no page after the last
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().PrimerArticulo, 8);
  EXPECT_TRUE(t.Screen().SobrePaginaSiguiente);
  // Cleared by hand since the refused turn left it set; otherwise both arrows would be lit for the
  // next click.
  t.Screen().SobrePaginaSiguiente = false;
  t.Screen().SobrePaginaAnterior = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().PrimerArticulo, 4);
  EXPECT_FALSE(t.Screen().SobrePaginaAnterior);
}

TEST(FormClick, ItemsOpenTheirProductPageAndMayBecomeTheChoice) {
  struct Caso {
    const char* titulo;
    int primero, slot;  // slot 1..4
    int barco, tabla;
  };
  // The item index is primero + slot - 1. Boats 0 + 3 - 1 = 2 becomes the boat, while item 3 of
  // Boats only opens its page. Wakeboard 4 + 4 - 1 = 7 and 8 + 2 - 1 = 9 become the board, and any
  // other title changes neither choice.
  const Caso casos[] = {
      {"Boats", 0, 3, 2, -5},     {"Boats", 0, 4, -5, -5}, {"Wakeboard", 4, 4, -5, 7},
      {"Wakeboard", 8, 2, -5, 9}, {"Other", 0, 1, -5, -5},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    // Twelve items, so that index 9, the highest one used, exists.
    Catalogo(t, c.titulo, 12);
    t.Open("ROOMA");
    t.Screen().CargaSala("CAT");
    // No item index is negative, so a remaining -5 proves that the choice was not touched.
    t.Screen().BarcoElegido = -5;
    t.Screen().TablaElegida = -5;
    // The page is set directly instead of turning arrows, so a failure here concerns the item
    // click alone.
    t.Screen().PrimerArticulo = c.primero;
    // The four flags are separate members; the array lets a case pick one by number, slot 1 being
    // element 0.
    bool* slots[] = {&t.Screen().SobreArticulo1, &t.Screen().SobreArticulo2,
                     &t.Screen().SobreArticulo3, &t.Screen().SobreArticulo4};
    *slots[c.slot - 1] = true;
    t.Screen().FormClick();
    EXPECT_FALSE(*slots[c.slot - 1]);
    EXPECT_EQ(t.Screen().Modo, brindock::mdProducto) << c.titulo << c.slot;
    EXPECT_EQ(t.Screen().ArticuloActual, c.primero + c.slot - 1);
    EXPECT_EQ(t.Screen().BarcoElegido, c.barco) << c.titulo << c.slot;
    EXPECT_EQ(t.Screen().TablaElegida, c.tabla) << c.titulo << c.slot;
  }
}

TEST(FormClick, ProductArrowsCrossPagesWithoutChoosingAndBackReturnsToThePage) {
  Tienda t;
  Salas(t);
  Catalogo(t, "Boats", 9);
  t.Open("ROOMA");
  t.Screen().CargaSala("CAT");
  t.Screen().BarcoElegido = 1;
  // Slot 4 is item 3, the last of the first page, so the next arrow has to step over to item 4 on
  // the second page.
  t.Screen().SobreArticulo4 = true;
  t.Screen().FormClick();
  ASSERT_EQ(t.Screen().ArticuloActual, 3);
  t.Screen().SobreProductoSiguiente = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().ArticuloActual, 4);
  EXPECT_FALSE(t.Screen().SobreProductoSiguiente);
  t.Screen().SobreProductoAnterior = true;
  t.Screen().FormClick();
  // Set again because each step clears its flag: 4 goes to 3, then 3 to 2.
  t.Screen().SobreProductoAnterior = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().ArticuloActual, 2);
  // Item 2 of Boats does become the boat when it is clicked in the catalogue. Reaching it by arrow
  // must leave the 1 set earlier.
  EXPECT_EQ(t.Screen().BarcoElegido, 1);
  // Leaving a product page only changes the mode inside the same room, so the history must neither
  // grow nor shrink.
  const int historia = t.Screen().Historial.Count();
  t.Screen().SobreVolver = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().Modo, brindock::mdCatalogo);
  EXPECT_EQ(t.Screen().PrimerArticulo, 0);
  EXPECT_FALSE(t.Screen().SobreVolver);
  EXPECT_EQ(t.Screen().Historial.Count(), historia);
  EXPECT_EQ(t.Screen().SalaActual, "CAT");
}

TEST(FormClick, EachClickOnADescriptionArrowScrollsTwoLines) {
  Tienda t;
  Salas(t);
  Catalogo(t, "Boats", 3);
  t.Open("ROOMA");
  t.Screen().CargaSala("CAT");
  t.Screen().SobreArticulo1 = true;
  t.Screen().FormClick();
  ASSERT_GT(t.Screen().Memo.DisplayLines().size(), 6u);
  // Brings the caret to the top wherever the page left it; the assertion after it confirms that
  // forty steps were enough.
  for (int i = 0; i < 40; ++i) t.Screen().Memo.KeyDown(platform::Key::Up);
  ASSERT_EQ(t.Screen().Memo.CaretLine(), 0);
  t.Screen().SobreTextoAbajo = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().Memo.CaretLine(), 2);
  // Unlike the page and product arrows this flag survives the click, so repeated clicks without
  // moving the mouse keep scrolling.
  EXPECT_TRUE(t.Screen().SobreTextoAbajo);
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().Memo.CaretLine(), 4);
  // Dropped by hand, as the click does not do it, so that only the up arrow is lit.
  t.Screen().SobreTextoAbajo = false;
  t.Screen().SobreTextoArriba = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().Memo.CaretLine(), 2);
}

TEST(FormClick, BackInARoomReloadsThePreviousRoomWithoutPushingIt) {
  Tienda t;
  Salas(t);
  t.Open("ROOMA");
  // Going to ROOMB pushes ROOMA, the one entry that the back button will take.
  t.Screen().EjecutaOrden("O:NULL:ROOMB");
  ASSERT_EQ(t.Screen().Historial.Count(), 1);
  t.Screen().SobreVolver = true;
  t.Screen().FormClick();
  EXPECT_EQ(t.Screen().SalaActual, "ROOMA");
  // Zero means that ROOMA was taken off and ROOMB was not put on; a push during the return would
  // leave 1 here.
  EXPECT_EQ(t.Screen().Historial.Count(), 0);
  EXPECT_FALSE(t.Screen().VolviendoAtras);
  EXPECT_FALSE(t.Screen().SobreVolver);
  EXPECT_TRUE(t.Screen().PanelVisible);
}

TEST(FormClick, AFailedBackLoadReportsTheErrorAndLaterLoadsStillPush) {
  Tienda t;
  Salas(t);
  t.Open("ROOMA");
  // No room of this name was written, so loading it fails after the back button has started its
  // work.
  t.Screen().Historial.Add("MISSING");
  t.Screen().SobreVolver = true;
  EXPECT_THROW(t.Screen().FormClick(), platform::EInOutError);
  // This flag suppresses the push while going back. It has to be reset on the exception path too,
  // or the later loads would leave no history.
  EXPECT_FALSE(t.Screen().VolviendoAtras);
  t.Screen().CargaSala("ROOMB");
  t.Screen().CargaSala("ROOMA");
  // Guards the Count() - 1 index below. ROOMB is on top because leaving it for ROOMA pushed it
  // last.
  ASSERT_GT(t.Screen().Historial.Count(), 0);
  EXPECT_EQ(t.Screen().Historial.Strings(t.Screen().Historial.Count() - 1), "ROOMB");
}

TEST(FormClick, ExitAndWebQuestionsInARoomAndInAPopUp) {
  struct Caso {
    bool web;
    bool popup;
    bool si;
    bool cerrada;
  };
  // A yes to the web question is left out because it opens a second dialog, which the next test
  // covers.
  const Caso casos[] = {
      {false, false, true, true}, {false, false, false, false}, {false, true, false, false},
      {false, true, true, true},  {true, false, false, false},  {true, true, false, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    if (c.popup) t.Screen().CargaSala("_POP");
    const bool panel_antes = t.Screen().PanelVisible;
    // Starts as the opposite of the expected pop-up value, so a dialog that never appeared fails
    // the comparison instead of passing by luck. estilo_b starts as true for the same reason.
    bool panel_durante = !panel_antes;
    std::string l1;
    bool estilo_b = true;
    t.Then([&](platform::Form& activa) {
      auto* d = dynamic_cast<brindock::TDialogo*>(&activa);
      if (!d) return;
      panel_durante = t.Screen().PanelVisible;
      l1 = d->Linea1;
      estilo_b = d->EstiloB;
      // At height 80 the answer yes is at x 100 and no at x 200. The answer has to be given from
      // inside this callback, as FormClick does not return until the dialog ends.
      t.Backend().Click(c.si ? 100 : 200, 80);
    });
    (c.web ? t.Screen().SobreWeb : t.Screen().SobreSalir) = true;
    t.Screen().FormClick();
    EXPECT_EQ(l1, c.web ? "If you go to a web page," : "Do you want to exit");
    EXPECT_FALSE(estilo_b);
    EXPECT_EQ(!t.Screen().Visible(), c.cerrada);
    EXPECT_TRUE(c.web ? t.Screen().SobreWeb : t.Screen().SobreSalir);  // not cleared
    if (!c.popup) {
      // In a room the panel slides out for the question, and back in after a no.
      EXPECT_FALSE(panel_durante);
      if (!c.si) {
        EXPECT_TRUE(t.Screen().PanelVisible);
      }
    } else {
      EXPECT_EQ(panel_durante, panel_antes);
      EXPECT_EQ(t.Screen().PanelVisible, panel_antes);
    }
    EXPECT_FALSE(t.Screen().IrAWeb);
  }
}

TEST(FormClick, TheWebChoiceClosesTheScreenWithThePageWhateverEndedTheDialog) {
  struct Caso {
    int x, y;
    bool clic;
    int pagina;
  };
  // A click at (200, 188) picks page 5. With the mouse only resting at (350, 50) page 2 is kept
  // although nothing is clicked, and at (5, 5), over no page, the result is 0, which still counts
  // as a web exit.
  for (const Caso& c : {Caso{200, 188, true, 5}, Caso{350, 50, false, 2}, Caso{5, 5, false, 0}}) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    bool web_vista = false;
    // The callbacks run in the order given, one per dialog: first the question, then the page
    // form.
    t.Then([&](platform::Form&) { t.Backend().Click(100, 80); });  // yes
    t.Then([&](platform::Form& activa) {
      web_vista = dynamic_cast<brindock::TWebForm*>(&activa) != nullptr;
      if (c.clic) {
        t.Backend().Click(c.x, c.y);
      } else {
        t.Backend().MoveMouse(c.x, c.y);  // then the dialog is closed
      }
    });
    t.Screen().SobreWeb = true;
    t.Screen().FormClick();
    EXPECT_TRUE(web_vista);
    EXPECT_EQ(t.Screen().PaginaWeb, c.pagina);
    EXPECT_TRUE(t.Screen().IrAWeb);
    EXPECT_FALSE(t.Screen().Visible());
  }
}

TEST(FormClick, RoomButtonsRunTheCommandOfTheZoneTheyNameWithoutSound) {
  struct Caso {
    const char* botones;
    bool b1, b2, b3, b4;
    int barco;
  };
  // Each character belongs to one button and gives a zone index. In "-1-0" button 2 runs zone 1,
  // which chooses boat 2, and button 4 runs zone 0, which chooses boat 1; buttons 1 and 3 have no
  // zone.
  const Caso casos[] = {
      {"-1-0", false, true, false, true, 2},  // the lowest lit button wins: zone 1
      {"-1-0", false, false, false, true, 1},
      {"-1-0", true, false, false, false, 0},  // "-": nothing
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t, c.botones);
    t.Open("ROOMA");
    t.Screen().BarcoElegido = 0;
    t.Screen().SobreBoton1 = c.b1;
    t.Screen().SobreBoton2 = c.b2;
    t.Screen().SobreBoton3 = c.b3;
    t.Screen().SobreBoton4 = c.b4;
    const size_t sonidos = t.Backend().sounds.size();
    t.Screen().FormClick();
    EXPECT_EQ(t.Screen().BarcoElegido, c.barco) << c.b1 << c.b2 << c.b3 << c.b4;
    // The click clears all four flags, also that of a button which was lit but lost to a lower
    // one.
    EXPECT_FALSE(t.Screen().SobreBoton1 || t.Screen().SobreBoton2 || t.Screen().SobreBoton3 ||
                 t.Screen().SobreBoton4);
    // The zone command is the same as in a direct click on the zone, but here no click sound may
    // be added.
    EXPECT_EQ(t.Backend().sounds.size(), sonidos);
  }
}

TEST(FormMouseUp, TheRightButtonBlinksOutsideThePanelStripAndNotOnAPicture) {
  struct Caso {
    brindock::TModo modo;
    platform::MouseButton boton;
    int x, y;
    bool parpadea;
  };
  using platform::MouseButton;
  // In a room the strip takes x 0 to 415 and y from 368 down. (415, 368) is its last corner
  // inside, while (416, 400) and (100, 367) are one pixel outside. In a pop-up the strip does not
  // count, so (100, 400) blinks.
  const Caso casos[] = {
      {brindock::mdSala, MouseButton::Right, 100, 100, true},
      {brindock::mdSala, MouseButton::Right, 415, 368, false},
      {brindock::mdSala, MouseButton::Right, 0, 479, false},
      {brindock::mdSala, MouseButton::Right, 416, 400, true},
      {brindock::mdSala, MouseButton::Right, 100, 367, true},
      {brindock::mdVentana, MouseButton::Right, 100, 400, true},
      {brindock::mdImagen, MouseButton::Right, 100, 100, false},
      {brindock::mdSala, MouseButton::Left, 100, 100, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    if (c.modo == brindock::mdVentana) t.Screen().CargaSala("_POP");
    if (c.modo == brindock::mdImagen) t.Screen().Modo = brindock::mdImagen;
    int pasos = 0;  // the blink's 100 ms steps
    // Only waits of exactly 100 ms are counted. Six blinks of a lit and an unlit half make 12, and
    // other waits do not disturb the number.
    t.Backend().on_sleep = [&](int ms) { pasos += ms == 100; };
    t.Screen().FormMouseUp(c.boton, 0, c.x, c.y);
    EXPECT_EQ(pasos, c.parpadea ? 12 : 0) << c.x << "," << c.y << " modo " << int(c.modo);
  }
}

TEST(ParpadeaZonas, HintedZonesBlinkSixTimesAndTheLitAndMarkedOnesEndLit) {
  Tienda t;
  Salas(t);
  t.Room("ROOMC", "Room C",
         {{"N", 10, 10, 40, 30, "hinted"},
          {"N", 100, 10, 40, 30, "NULL", true},  // marked, no hint
          {"N", 200, 10, 40, 30, "lit"}});
  t.Open("ROOMC");
  t.Screen().Zonas.Objects(2)->Encendida = true;
  std::string visto;
  t.Backend().on_sleep = [&](int ms) {
    if (ms != 100) return;
    // One point inside each zone, in zone order, so every group of three letters is the state of
    // the room during one step.
    for (int x : {20, 120, 220}) visto += t.Pixel(x, 20) == kRoomLit ? 'L' : 'u';
    visto += ' ';
  };
  const std::uint64_t reloj = t.Backend().now_ms;
  t.Screen().ParpadeaZonas();
  // The marked zone without a hint is lit by the repaint, goes dark at the first unlit half
  // and stays dark until the end.
  EXPECT_EQ(visto, "LLL uuu LuL uuu LuL uuu LuL uuu LuL uuu LuL uuu ");
  EXPECT_EQ(t.Pixel(20, 20), kRoomBase);
  EXPECT_EQ(t.Pixel(120, 20), kRoomLit);
  EXPECT_EQ(t.Pixel(220, 20), kRoomLit);
  // Twelve steps of 100 ms on the backend's clock.
  EXPECT_GE(t.Backend().now_ms - reloj, 1200u);
  EXPECT_FALSE(t.Screen().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(t.Screen().Zonas.Objects(1)->Marcada);
}

TEST(TocaSonido, UsesTheWholePathHoweverLong) {
  Tienda t;
  // Two folder names of 120 characters rather than one of 240 or more keep each name within common
  // file system limits while the path grows long. With the separators this is 242 characters, and
  // the 18 of the sound's own part bring it to 260 even before the root.
  const std::string largo = std::string(120, 'a') + "/" + std::string(120, 'b') + "/";
  t.store.WriteWav(largo + "Sonidos/casqui.wav", 30);
  Salas(t);
  t.Open("ROOMA");
  // Changed only after the room is open, so the room itself still loads from the normal folder.
  t.Screen().Ruta = t.store.Root() + largo;
  ASSERT_GT(t.Screen().Ruta.size() + std::string("Sonidos\\casqui.wav").size(), 254u);
  t.Screen().TocaSonido("casqui.wav");
  ASSERT_FALSE(t.Backend().sounds.empty());
  EXPECT_TRUE(TerminaEn(t.Backend().sounds.back().path, largo + "Sonidos/casqui.wav"));
  EXPECT_GT(t.Backend().sounds.back().duration_ms, 0);
}

}  // namespace
