// Clicks in every mode, the right-button blink and the click sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/question.h"
#include "dialogs/web.h"
#include "support/dialogs_tienda.h"

namespace {

using dialogs_test::Tienda;
using fixture::kPanel;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;

bool TerminaEn(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// ROOMA: A and B overlap and choose boats 1 and 2; C is marked and has no hint.
void Salas(Tienda& t, const std::string& botones = "----") {
  t.Sala("ROOMA", "Room A",
         {{"S::C:M1", 10, 10, 60, 40, "first"},
          {"S::C:M2", 40, 20, 60, 40, "second"},
          {"N", 200, 10, 40, 30, "NULL", true}},
         botones);
  t.Sala("ROOMB", "Room B", {{"N", 300, 300, 20, 20, "only"}});
  t.Sala("_POP", "Pop", {{"N", 10, 10, 40, 30, "pop zone"}});
}

// A catalogue room of the given title with n items k0, k1... under database\<title>\.
void Catalogo(Tienda& t, const std::string& titulo, int n) {
  std::vector<std::string> lineas;
  for (int i = 0; i < n; ++i) {
    const std::string k = "k" + std::to_string(i);
    lineas.push_back(k + ";Item " + std::to_string(i) + ";" +
                     "A description long enough to wrap over many lines of the memo on the "
                     "product page, so that its arrows have something to scroll through, "
                     "line after line after line after line after line after line, and then "
                     "some more words so that the text runs well past the memo's two visible "
                     "lines, again and again and again and again and again and again and "
                     "again, to the very end of this long and winding product description.;" +
                     std::to_string(i) + ";");
    t.store.WriteItemPictures(titulo, k, platform::Rgb(10, 10, i), platform::Rgb(20, 20, i));
  }
  t.store.WriteBaseDat(titulo, lineas);
  t.store.WriteRoom("CAT", titulo, titulo, "----", {});
}

TEST(FormClick, OnlyTheFirstLitZoneRunsAfterTheClickSound) {
  struct Caso {
    bool a, b;
    int barco;
    size_t sonidos;
  };
  for (const Caso& c :
       {Caso{true, true, 1, 1}, Caso{false, true, 2, 1}, Caso{false, false, 0, 0}}) {
    Tienda t;
    Salas(t);
    t.Abre("ROOMA");
    t.P().BarcoElegido = 0;
    t.P().Zonas.Objects(0)->Encendida = c.a;
    t.P().Zonas.Objects(1)->Encendida = c.b;
    const size_t antes = t.B().sounds.size();
    t.P().FormClick();
    EXPECT_EQ(t.P().BarcoElegido, c.barco);
    ASSERT_EQ(t.B().sounds.size(), antes + c.sonidos);
    if (c.sonidos) EXPECT_TRUE(TerminaEn(t.B().sounds.back().path, "/Sonidos/casqui.wav"));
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
    t.store.WriteBmp("misc/pic.grf", 640, 480, platform::Rgb(250, 10, 10));
    t.Abre("ROOMA");
    t.P().EjecutaOrden("E:pic");
    t.P().ModoAnterior = c.anterior;
    t.P().PanelVisible = false;
    t.P().Zonas.Objects(1)->Encendida = true;
    t.P().RatonX = 500;
    t.P().RatonY = 200;  // over no zone
    t.P().FormClick();
    EXPECT_EQ(t.P().Modo, c.anterior);
    EXPECT_EQ(t.P().PanelVisible, c.panel);
    EXPECT_EQ(t.Pixel(10, 470), c.panel ? kPanel : kRoomBase);
    EXPECT_EQ(t.Pixel(500, 200), kRoomBase);
    EXPECT_FALSE(t.P().Zonas.Objects(1)->Encendida);
    EXPECT_EQ(t.Pixel(60, 50), kRoomBase);
    EXPECT_EQ(t.Pixel(220, 20), kRoomBase);  // marked, but unlit until the next repaint
  }
}

TEST(FormClick, CataloguePageArrowsTurnOnePagePerFlag) {
  Tienda t;
  Salas(t);
  Catalogo(t, "Boats", 9);
  t.Abre("ROOMA");
  t.P().CargaSala("CAT");
  ASSERT_EQ(t.P().Modo, brindock::mdCatalogo);
  t.P().SobrePaginaSiguiente = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().PrimerArticulo, 4);
  EXPECT_FALSE(t.P().SobrePaginaSiguiente);
  t.P().FormClick();  // no move in between: the flag is cleared, nothing turns
  EXPECT_EQ(t.P().PrimerArticulo, 4);
  t.P().SobrePaginaSiguiente = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().PrimerArticulo, 8);
  t.P().SobrePaginaSiguiente = true;  // no page after the last
  t.P().FormClick();
  EXPECT_EQ(t.P().PrimerArticulo, 8);
  EXPECT_TRUE(t.P().SobrePaginaSiguiente);
  t.P().SobrePaginaSiguiente = false;
  t.P().SobrePaginaAnterior = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().PrimerArticulo, 4);
  EXPECT_FALSE(t.P().SobrePaginaAnterior);
}

TEST(FormClick, ItemsOpenTheirProductPageAndMayBecomeTheChoice) {
  struct Caso {
    const char* titulo;
    int primero, slot;  // slot 1..4
    int barco, tabla;
  };
  const Caso casos[] = {
      {"Boats", 0, 3, 2, -5},     {"Boats", 0, 4, -5, -5}, {"Wakeboard", 4, 4, -5, 7},
      {"Wakeboard", 8, 2, -5, 9}, {"Other", 0, 1, -5, -5},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    Catalogo(t, c.titulo, 12);
    t.Abre("ROOMA");
    t.P().CargaSala("CAT");
    t.P().BarcoElegido = -5;
    t.P().TablaElegida = -5;
    t.P().PrimerArticulo = c.primero;
    bool* slots[] = {&t.P().SobreArticulo1, &t.P().SobreArticulo2, &t.P().SobreArticulo3,
                     &t.P().SobreArticulo4};
    *slots[c.slot - 1] = true;
    t.P().FormClick();
    EXPECT_FALSE(*slots[c.slot - 1]);
    EXPECT_EQ(t.P().Modo, brindock::mdProducto) << c.titulo << c.slot;
    EXPECT_EQ(t.P().ArticuloActual, c.primero + c.slot - 1);
    EXPECT_EQ(t.P().BarcoElegido, c.barco) << c.titulo << c.slot;
    EXPECT_EQ(t.P().TablaElegida, c.tabla) << c.titulo << c.slot;
  }
}

TEST(FormClick, ProductArrowsCrossPagesWithoutChoosingAndBackReturnsToThePage) {
  Tienda t;
  Salas(t);
  Catalogo(t, "Boats", 9);
  t.Abre("ROOMA");
  t.P().CargaSala("CAT");
  t.P().BarcoElegido = 1;
  t.P().SobreArticulo4 = true;
  t.P().FormClick();
  ASSERT_EQ(t.P().ArticuloActual, 3);
  t.P().SobreProductoSiguiente = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().ArticuloActual, 4);
  EXPECT_FALSE(t.P().SobreProductoSiguiente);
  t.P().SobreProductoAnterior = true;
  t.P().FormClick();
  t.P().SobreProductoAnterior = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().ArticuloActual, 2);
  EXPECT_EQ(t.P().BarcoElegido, 1);
  const int historia = t.P().Historial.Count();
  t.P().SobreVolver = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().Modo, brindock::mdCatalogo);
  EXPECT_EQ(t.P().PrimerArticulo, 0);
  EXPECT_FALSE(t.P().SobreVolver);
  EXPECT_EQ(t.P().Historial.Count(), historia);
  EXPECT_EQ(t.P().SalaActual, "CAT");
}

TEST(FormClick, EachClickOnADescriptionArrowScrollsTwoLines) {
  Tienda t;
  Salas(t);
  Catalogo(t, "Boats", 3);
  t.Abre("ROOMA");
  t.P().CargaSala("CAT");
  t.P().SobreArticulo1 = true;
  t.P().FormClick();
  ASSERT_GT(t.P().Memo.DisplayLines().size(), 6u);
  for (int i = 0; i < 40; ++i) t.P().Memo.KeyDown(platform::Key::Up);
  ASSERT_EQ(t.P().Memo.CaretLine(), 0);
  t.P().SobreTextoAbajo = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().Memo.CaretLine(), 2);
  EXPECT_TRUE(t.P().SobreTextoAbajo);
  t.P().FormClick();
  EXPECT_EQ(t.P().Memo.CaretLine(), 4);
  t.P().SobreTextoAbajo = false;
  t.P().SobreTextoArriba = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().Memo.CaretLine(), 2);
}

TEST(FormClick, BackInARoomReloadsThePreviousRoomWithoutPushingIt) {
  Tienda t;
  Salas(t);
  t.Abre("ROOMA");
  t.P().EjecutaOrden("O:NULL:ROOMB");
  ASSERT_EQ(t.P().Historial.Count(), 1);
  t.P().SobreVolver = true;
  t.P().FormClick();
  EXPECT_EQ(t.P().SalaActual, "ROOMA");
  EXPECT_EQ(t.P().Historial.Count(), 0);
  EXPECT_FALSE(t.P().VolviendoAtras);
  EXPECT_FALSE(t.P().SobreVolver);
  EXPECT_TRUE(t.P().PanelVisible);
}

TEST(FormClick, AFailedBackLoadReportsTheErrorAndLaterLoadsStillPush) {
  Tienda t;
  Salas(t);
  t.Abre("ROOMA");
  t.P().Historial.Add("MISSING");
  t.P().SobreVolver = true;
  EXPECT_THROW(t.P().FormClick(), platform::EInOutError);
  EXPECT_FALSE(t.P().VolviendoAtras);
  t.P().CargaSala("ROOMB");
  t.P().CargaSala("ROOMA");
  ASSERT_GT(t.P().Historial.Count(), 0);
  EXPECT_EQ(t.P().Historial.Strings(t.P().Historial.Count() - 1), "ROOMB");
}

TEST(FormClick, ExitAndWebQuestionsInARoomAndInAPopUp) {
  struct Caso {
    bool web;
    bool popup;
    bool si;
    bool cerrada;
  };
  const Caso casos[] = {
      {false, false, true, true}, {false, false, false, false}, {false, true, false, false},
      {false, true, true, true},  {true, false, false, false},  {true, true, false, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Abre("ROOMA");
    if (c.popup) t.P().CargaSala("_POP");
    const bool panel_antes = t.P().PanelVisible;
    bool panel_durante = !panel_antes;
    std::string l1;
    bool estilo_b = true;
    t.Luego([&](platform::Form& activa) {
      auto* d = dynamic_cast<brindock::TDialogo*>(&activa);
      if (!d) return;
      panel_durante = t.P().PanelVisible;
      l1 = d->Linea1;
      estilo_b = d->EstiloB;
      t.B().Click(c.si ? 100 : 200, 80);
    });
    (c.web ? t.P().SobreWeb : t.P().SobreSalir) = true;
    t.P().FormClick();
    EXPECT_EQ(l1, c.web ? "If you go to a web page," : "Do you want to exit");
    EXPECT_FALSE(estilo_b);
    EXPECT_EQ(!t.P().Visible(), c.cerrada);
    EXPECT_TRUE(c.web ? t.P().SobreWeb : t.P().SobreSalir);  // not cleared
    if (!c.popup) {
      // In a room the panel slides out for the question, and back in after a no.
      EXPECT_FALSE(panel_durante);
      if (!c.si) EXPECT_TRUE(t.P().PanelVisible);
    } else {
      EXPECT_EQ(panel_durante, panel_antes);
      EXPECT_EQ(t.P().PanelVisible, panel_antes);
    }
    EXPECT_FALSE(t.P().IrAWeb);
  }
}

TEST(FormClick, TheWebChoiceClosesTheScreenWithThePageWhateverEndedTheDialog) {
  struct Caso {
    int x, y;
    bool clic;
    int pagina;
  };
  for (const Caso& c : {Caso{200, 188, true, 5}, Caso{350, 50, false, 2}, Caso{5, 5, false, 0}}) {
    Tienda t;
    Salas(t);
    t.Abre("ROOMA");
    bool web_vista = false;
    t.Luego([&](platform::Form&) { t.B().Click(100, 80); });  // yes
    t.Luego([&](platform::Form& activa) {
      web_vista = dynamic_cast<brindock::TWebForm*>(&activa) != nullptr;
      if (c.clic) {
        t.B().Click(c.x, c.y);
      } else {
        t.B().MoveMouse(c.x, c.y);  // then the dialog is closed
      }
    });
    t.P().SobreWeb = true;
    t.P().FormClick();
    EXPECT_TRUE(web_vista);
    EXPECT_EQ(t.P().PaginaWeb, c.pagina);
    EXPECT_TRUE(t.P().IrAWeb);
    EXPECT_FALSE(t.P().Visible());
  }
}

TEST(FormClick, RoomButtonsRunTheCommandOfTheZoneTheyNameWithoutSound) {
  struct Caso {
    const char* botones;
    bool b1, b2, b3, b4;
    int barco;
  };
  const Caso casos[] = {
      {"-1-0", false, true, false, true, 2},  // the lowest lit button wins: zone 1
      {"-1-0", false, false, false, true, 1},
      {"-1-0", true, false, false, false, 0},  // "-": nothing
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t, c.botones);
    t.Abre("ROOMA");
    t.P().BarcoElegido = 0;
    t.P().SobreBoton1 = c.b1;
    t.P().SobreBoton2 = c.b2;
    t.P().SobreBoton3 = c.b3;
    t.P().SobreBoton4 = c.b4;
    const size_t sonidos = t.B().sounds.size();
    t.P().FormClick();
    EXPECT_EQ(t.P().BarcoElegido, c.barco) << c.b1 << c.b2 << c.b3 << c.b4;
    EXPECT_FALSE(t.P().SobreBoton1 || t.P().SobreBoton2 || t.P().SobreBoton3 || t.P().SobreBoton4);
    EXPECT_EQ(t.B().sounds.size(), sonidos);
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
    t.Abre("ROOMA");
    if (c.modo == brindock::mdVentana) t.P().CargaSala("_POP");
    if (c.modo == brindock::mdImagen) t.P().Modo = brindock::mdImagen;
    int pasos = 0;  // the blink's 100 ms steps
    t.B().on_sleep = [&](int ms) { pasos += ms == 100; };
    t.P().FormMouseUp(c.boton, 0, c.x, c.y);
    EXPECT_EQ(pasos, c.parpadea ? 12 : 0) << c.x << "," << c.y << " modo " << int(c.modo);
  }
}

TEST(ParpadeaZonas, HintedZonesBlinkSixTimesAndTheLitAndMarkedOnesEndLit) {
  Tienda t;
  Salas(t);
  t.Sala("ROOMC", "Room C",
         {{"N", 10, 10, 40, 30, "hinted"},
          {"N", 100, 10, 40, 30, "NULL", true},  // marked, no hint
          {"N", 200, 10, 40, 30, "lit"}});
  t.Abre("ROOMC");
  t.P().Zonas.Objects(2)->Encendida = true;
  std::string visto;
  t.B().on_sleep = [&](int ms) {
    if (ms != 100) return;
    for (int x : {20, 120, 220}) visto += t.Pixel(x, 20) == kRoomLit ? 'L' : 'u';
    visto += ' ';
  };
  const std::uint64_t reloj = t.B().now_ms;
  t.P().ParpadeaZonas();
  // The marked zone without a hint is lit by the repaint, goes dark at the first unlit half
  // and stays dark until the end.
  EXPECT_EQ(visto, "LLL uuu LuL uuu LuL uuu LuL uuu LuL uuu LuL uuu ");
  EXPECT_EQ(t.Pixel(20, 20), kRoomBase);
  EXPECT_EQ(t.Pixel(120, 20), kRoomLit);
  EXPECT_EQ(t.Pixel(220, 20), kRoomLit);
  EXPECT_GE(t.B().now_ms - reloj, 1200u);
  EXPECT_FALSE(t.P().Zonas.Objects(0)->Encendida);
  EXPECT_TRUE(t.P().Zonas.Objects(1)->Marcada);
}

TEST(TocaSonido, UsesTheWholePathHoweverLong) {
  Tienda t;
  const std::string largo = std::string(120, 'a') + "/" + std::string(120, 'b') + "/";
  t.store.WriteWav(largo + "Sonidos/casqui.wav", 30);
  Salas(t);
  t.Abre("ROOMA");
  t.P().Ruta = t.store.Root() + largo;
  ASSERT_GT(t.P().Ruta.size() + std::string("Sonidos\\casqui.wav").size(), 254u);
  t.P().TocaSonido("casqui.wav");
  ASSERT_FALSE(t.B().sounds.empty());
  EXPECT_TRUE(TerminaEn(t.B().sounds.back().path, largo + "Sonidos/casqui.wav"));
  EXPECT_GT(t.B().sounds.back().duration_ms, 0);
}

}  // namespace
