// Zone commands: parsing, every letter, errors inside a command, clips and the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/question.h"
#include "formats/orden.h"
#include "platform/base/errors.h"
#include "platform/window/system.h"
#include "support/avi_clip.h"
#include "support/harness.h"

namespace {

using Tienda = fixture::Harness;
using fixture::kPanel;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;

// ROOMA: zones A (10,10 40x30), B (100,10 40x30), C (200,10 40x30, marked); ROOMB: one zone.
void Salas(Tienda& t) {
  // The sizes matter to the tests below: their probes at (20,20), (120,20) and (220,20) fall
  // inside A, B and C in that order. Zone letters in commands follow this order too, so A is
  // Objects(0).
  t.Room("ROOMA", "Room A",
         {{"N", 10, 10, 40, 30, "first"},
          {"N", 100, 10, 40, 30, "second"},
          {"N", 200, 10, 40, 30, "third", true}});
  t.Room("ROOMB", "Room B", {{"N", 300, 300, 20, 20, "only"}});
  // The three frames written here are the count that a full playback must report. Commands name
  // the clip without folder or extension, as in "O:clip:ROOMB".
  fixture::WriteClip(t.store.Path("rooms/clip.anm"), 16, 16, 3, platform::Rgb(9, 9, 9));
}

// The pointer's show counter is back where it started when hiding it once gives -1.
bool PunteroEquilibrado() {
  // The second call undoes the first, so the check leaves the counter as it found it. From a start
  // of 0 the first call gives -1; one hide too many would give -2 and one show too many 0.
  const int n = platform::ShowCursor(false);
  platform::ShowCursor(true);
  return n == -1;
}

TEST(EjecutaOrden, NDoesNothingWhateverFollowsIt) {
  // Bare, with empty arguments, with surplus ones, and with a character after the letter that is
  // not the separator.
  for (const char* orden : {"N", "N:", "N:a:b:", "N;x"}) {
    // A fresh harness for each case keeps marks, message boxes and recorded pauses of one command
    // from reaching the next.
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    // A copy, not a reference, since the surface itself could change under the command. It is
    // taken after Open, like the pause count, so that nothing Open drew or waited for is held
    // against N.
    const std::vector<platform::Color> antes = t.Screen().BackingSurface().pixels;
    const size_t pausas = t.Backend().sleeps.size();
    t.Screen().EjecutaOrden(orden);
    EXPECT_EQ(t.Screen().BackingSurface().pixels, antes) << orden;
    EXPECT_EQ(t.Backend().sleeps.size(), pausas) << orden;
    EXPECT_TRUE(t.Backend().boxes.empty()) << orden;
  }
}

TEST(EjecutaOrden, AnUnknownLetterShowsTheInternalErrorMessageAndNothingElse) {
  struct Caso {
    const char* orden;
    const char* texto;
  };
  // The lower-case "o" pins that letters are case-sensitive, because "O" with the same arguments
  // is a valid command. An empty command is reported as ":".
  const Caso casos[] = {
      {"Z", "Internal error: Wrong command \"Z\" in file ROOMA.map"},
      {"o:clip:ROOMB", "Internal error: Wrong command \"o\" in file ROOMA.map"},
      {"", "Internal error: Wrong command \":\" in file ROOMA.map"},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    t.Screen().EjecutaOrden(c.orden);
    // Fatal on a mismatch, because the lines after it index the first box.
    ASSERT_EQ(t.Backend().boxes.size(), 1u) << c.orden;
    EXPECT_EQ(t.Backend().boxes[0].text, c.texto);
    EXPECT_EQ(t.Backend().boxes[0].caption, "Brindock");
    EXPECT_NE(t.Backend().boxes[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(t.Screen().SalaActual, "ROOMA");
    EXPECT_TRUE(t.Backend().clips.empty());
  }
}

TEST(EjecutaOrden, SMarksUnmarksAndRecordsTheChoice) {
  struct Caso {
    const char* orden;
    bool a, b, c;  // Marcada afterwards (C starts marked)
    int barco, tabla;
  };
  // The arguments are zones to unmark, zones to mark, and a code. In "S::B:K3" nothing is
  // unmarked, B joins the already marked C, and K puts 3 in TablaElegida; M puts its number in
  // BarcoElegido instead. Arguments after the code are ignored.
  const Caso casos[] = {
      {"S::B:K3", false, true, true, 0, 3},       {"S:C::M1", false, false, false, 1, 0},
      {"S:A:A:N0", false, false, true, 0, 0},  // unmarked wins, nothing recorded
      {"S:AB:C:", false, false, true, 0, 0},   // an empty code records nothing
      {"S::AB:M7:extra", true, true, true, 7, 0},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    t.Screen().BarcoElegido = 0;
    t.Screen().TablaElegida = 0;
    // Lit beforehand so that a command naming A has a flag to clear. Where A is not named, its
    // flag is not checked.
    t.Screen().Zonas.Objects(0)->Encendida = true;
    t.Screen().EjecutaOrden(c.orden);
    const bool esperado[] = {c.a, c.b, c.c};
    for (int i = 0; i < 3; ++i) {
      const brindock::TZona& z = *t.Screen().Zonas.Objects(i);
      EXPECT_EQ(z.Marcada, esperado[i]) << c.orden << " zone " << i;
      // A zone that S touched is no longer lit by the pointer, and shows what it is now.
      if (std::string(c.orden).find(char('A' + i)) != std::string::npos) {
        // The search covers the whole command, which works because the codes use K, M and N and
        // the extra text is lower case, so a capital A, B or C can only be a zone.
        EXPECT_FALSE(z.Encendida) << c.orden << " zone " << i;
        // With the lit flag cleared, only the mark can account for a lit pixel here.
        EXPECT_EQ(t.Pixel(z.X1 + 1, z.Y1 + 1), esperado[i] ? kRoomLit : kRoomBase)
            << c.orden << " zone " << i;
      }
    }
    EXPECT_EQ(t.Screen().BarcoElegido, c.barco) << c.orden;
    EXPECT_EQ(t.Screen().TablaElegida, c.tabla) << c.orden;
  }
}

TEST(EjecutaOrden, AnErrorInsideSLeavesWhatWasDone) {
  struct Caso {
    const char* orden;
    bool a_marcada;
  };
  // A missing code after marking A; a zone letter beyond the room's zones after marking A.
  for (const Caso& c : {Caso{"S::A", true}, Caso{"S::AE:M1", true}, Caso{"S:", false}}) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    t.Screen().BarcoElegido = 0;
    // In "S::AE:M1" the letters are taken in order: A is marked, then E asks for index 4 in a room
    // of three zones. The code is never recorded, so BarcoElegido stays 0. A bad zone and a
    // missing argument raise the same exception type.
    EXPECT_THROW(t.Screen().EjecutaOrden(c.orden), platform::EStringListError) << c.orden;
    EXPECT_EQ(t.Screen().Zonas.Objects(0)->Marcada, c.a_marcada) << c.orden;
    EXPECT_EQ(t.Screen().BarcoElegido, 0) << c.orden;
  }
}

TEST(EjecutaOrden, EShowsAPictureAndEntersPictureMode) {
  Tienda t;
  Salas(t);
  t.store.WriteBmp("misc/pic.grf", 100, 100, platform::Rgb(250, 10, 10));
  t.Open("ROOMA");
  t.Screen().EjecutaOrden("E:pic");
  // The picture is 100 by 100 and drawn from the top left corner, so (50,50) lies on it and
  // (150,150) still shows the room.
  EXPECT_EQ(t.Pixel(50, 50), platform::Rgb(250, 10, 10));
  EXPECT_EQ(t.Pixel(150, 150), kRoomBack);
  EXPECT_EQ(t.Screen().Modo, brindock::mdImagen);
  EXPECT_EQ(t.Screen().ModoAnterior, brindock::mdSala);
  ASSERT_FALSE(t.Backend().cursors.empty());
  EXPECT_EQ(t.Backend().cursors.back(), platform::crDefault);
}

TEST(EjecutaOrden, EWithAMissingPictureChangesNoMode) {
  Tienda t;
  Salas(t);
  t.Open("ROOMA");
  // The file has to open before the mode changes; otherwise a failed command would leave the
  // screen in picture mode with no picture.
  EXPECT_THROW(t.Screen().EjecutaOrden("E:missing"), platform::EFOpenError);
  EXPECT_EQ(t.Screen().Modo, brindock::mdSala);
}

TEST(EjecutaOrden, OTAndVWithoutClipsDarkenSlideAndRelight) {
  struct Caso {
    const char* orden;
    bool catalogo;  // the room counts as a catalogue room
    bool panel;     // the panel is in place afterwards
  };
  // NULL stands for no clip and no change of room, which leaves just the effects around them. O
  // leaves the panel out, while T brings it back except in a catalogue room.
  const Caso casos[] = {
      {"T:NULL:NULL", false, true},
      {"O:NULL:NULL", false, false},
      {"T:NULL:NULL", true, false},
      {"V:NULL", false, true},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    ASSERT_TRUE(t.Screen().PanelVisible);
    // Set after Open, so the room itself is loaded in the ordinary way and only the command sees
    // the catalogue folder.
    if (c.catalogo) t.Screen().CarpetaCatalogo = "database\\Boats\\";
    // A is lit by the pointer; B is drawn lit without its flag: darkening takes it away.
    t.Screen().Zonas.Objects(0)->Encendida = true;
    t.Screen().DibujaZona(*t.Screen().Zonas.Objects(0), true);
    t.Screen().DibujaZona(*t.Screen().Zonas.Objects(1), true);
    t.Screen().EjecutaOrden(c.orden);
    // Relighting goes by the flags: A has kept its own and comes back, whereas B was only drawn
    // lit.
    EXPECT_EQ(t.Pixel(20, 20), kRoomLit) << c.orden;
    // V repaints the room, whose unlit zones then show the picture behind the panel.
    const bool repintada = c.orden[0] == 'V';
    EXPECT_EQ(t.Pixel(120, 20), repintada ? kRoomBack : kRoomBase) << c.orden;
    EXPECT_EQ(t.Pixel(220, 20), kRoomLit) << c.orden;  // marked
    EXPECT_EQ(t.Screen().PanelVisible, c.panel) << c.orden << " " << c.catalogo;
    EXPECT_EQ(t.Pixel(10, 470), c.panel ? kPanel : kRoomBack) << c.orden << " " << c.catalogo;
    EXPECT_EQ(t.Screen().SalaActual, "ROOMA");
    EXPECT_TRUE(t.Backend().clips.empty());
  }
}

TEST(EjecutaOrden, ClipsPlayFullScreenAndTheRoomChanges) {
  struct Caso {
    const char* orden;
    const char* sala;
    bool panel;
  };
  const Caso casos[] = {
      {"O:clip:ROOMB", "ROOMB", true},  // the new room slides its panel in
      {"T:clip:ROOMB", "ROOMB", true}, {"O:NULL:ROOMB", "ROOMB", true},
      {"O:clip:NULL", "ROOMA", false}, {"V:clip", "ROOMA", true},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    t.Screen().EjecutaOrden(c.orden);
    const bool con_clip = std::string(c.orden).find("clip") != std::string::npos;
    ASSERT_EQ(t.Backend().clips.size(), con_clip ? 1u : 0u) << c.orden;
    if (con_clip) {
      const auto& clip = t.Backend().clips[0];
      EXPECT_EQ(t.Screen().MediaPlayer.file_name, t.Screen().Ruta + "rooms\\clip.anm");
      // The clip is 16 by 16, so this rectangle shows it was stretched to the screen rather than
      // played at its own size.
      EXPECT_EQ(clip.rect, (platform::Rect{0, 0, 640, 480}));
      EXPECT_EQ(clip.frames, 3);
    }
    EXPECT_EQ(t.Screen().SalaActual, c.sala) << c.orden;
    EXPECT_EQ(t.Screen().PanelVisible, c.panel) << c.orden;
    // Both checks are needed: a surplus show would still leave the pointer visible, and only the
    // counter reveals it.
    EXPECT_TRUE(t.Backend().cursor_visible) << c.orden;
    EXPECT_TRUE(PunteroEquilibrado()) << c.orden;
  }
}

TEST(EjecutaOrden, FailuresAroundAClipLeaveThePointerShownAndWhatWasDone) {
  struct Caso {
    const char* orden;
    bool clip_tocado;
  };
  // After the clip: a room that fails to load, an empty room name, no room argument at all.
  for (const Caso& c : {Caso{"O:clip:MISSING", true}, Caso{"T:clip:MISSING", true},
                        Caso{"O:clip:", true}, Caso{"O:clip", true}, Caso{"T:clip", true},
                        Caso{"T:noclip:ROOMB", false}, Caso{"V:noclip", false}}) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    t.Screen().Zonas.Objects(0)->Encendida = true;
    // Setting the flag does not draw anything, so A is also painted lit; otherwise the dark pixel
    // checked below would prove nothing.
    t.Screen().DibujaZona(*t.Screen().Zonas.Objects(0), true);
    EXPECT_ANY_THROW(t.Screen().EjecutaOrden(c.orden)) << c.orden;
    // The clip plays before the room argument is even read, so "O:clip" counts one clip and then
    // fails. With "noclip" the file cannot be opened and none is counted.
    EXPECT_EQ(t.Backend().clips.size(), c.clip_tocado ? 1u : 0u) << c.orden;
    EXPECT_TRUE(t.Backend().cursor_visible) << c.orden;
    EXPECT_TRUE(PunteroEquilibrado()) << c.orden;
    // The panel slides out before the clip is tried, and a failure does not bring it back.
    EXPECT_FALSE(t.Screen().PanelVisible) << c.orden;
    if (!c.clip_tocado) {
      // The clip could not be opened: the zones stay dark and the room is the same.
      EXPECT_EQ(t.Pixel(20, 20), kRoomBase) << c.orden;
      EXPECT_EQ(t.Screen().SalaActual, "ROOMA");
    }
  }
}

// The command table's argument counts are what the commands read: one argument fewer raises the
// list's index error for that argument.
TEST(EjecutaOrden, OneArgumentFewerThanTheTableRaisesTheIndexError) {
  for (const formats::DefinicionOrden& d : formats::kOrdenes) {
    // With no arguments there is none to leave out.
    if (d.argumentos == 0) continue;
    std::string orden(1, d.letra);
    // Stops one short of the table's count: for a count of 2 only i = 0 runs, giving something
    // like "O:NULL", and the error must name index 1. Zone arguments get "A" because "NULL" would
    // be read as zone letters beyond the room and raise the index error for a zone instead.
    for (int i = 0; i + 1 < d.argumentos; ++i)
      orden += std::string(":") +
               (d.nombran[static_cast<size_t>(i)] == formats::Argumento::Zonas ? "A" : "NULL");
    SCOPED_TRACE(orden);
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    try {
      t.Screen().EjecutaOrden(orden);
      // Reached only when the command did not throw. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const platform::EStringListError& e) {
      EXPECT_EQ(std::string(e.what()),
                "List index out of bounds (" + std::to_string(d.argumentos - 1) + ")");
    }
    EXPECT_TRUE(PunteroEquilibrado());
  }
}

TEST(EjecutaOrden, PAndQAskInTheSecondLookAndActOnlyOnYes) {
  struct Caso {
    const char* orden;
    bool si;
    const char* l1;
    const char* l2;
    const char* l3;
    bool cerrada, web;
  };
  const Caso casos[] = {
      {"P", true, "No options are available.", "Check Morvanes' webpage for info.",
       "Do you want to check now?", true, true},
      {"P", false, "No options are available.", "Check Morvanes' webpage for info.",
       "Do you want to check now?", false, false},
      {"Q", true, "Do you want to exit", "Zorbalin?", "", true, false},
      {"Q", false, "Do you want to exit", "Zorbalin?", "", false, false},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    // The callback copies the texts while the dialog is up, and afterwards the pointer is only
    // compared with null, so nothing depends on the dialog outliving the command.
    brindock::TDialogo* visto = nullptr;
    std::string l1, l2, l3;
    bool estilo_b = false;
    // Registered before the command runs, because the dialog is answered while EjecutaOrden is
    // still executing.
    t.Then([&](platform::Form& activa) {
      visto = dynamic_cast<brindock::TDialogo*>(&activa);
      if (!visto) return;
      l1 = visto->Linea1;
      l2 = visto->Linea2;
      l3 = visto->Linea3;
      estilo_b = visto->EstiloB;
      // At height 80, x = 100 hits yes and x = 200 hits no.
      t.Backend().Click(c.si ? 100 : 200, 80);
    });
    t.Screen().EjecutaOrden(c.orden);
    ASSERT_NE(visto, nullptr) << c.orden;
    EXPECT_EQ(l1, c.l1);
    EXPECT_EQ(l2, c.l2);
    EXPECT_EQ(l3, c.l3);
    EXPECT_TRUE(estilo_b);
    EXPECT_EQ(!t.Screen().Visible(), c.cerrada) << c.orden << " " << c.si;
    // Yes closes the screen for both letters, so this flag is what tells P from Q.
    EXPECT_EQ(t.Screen().IrAWeb, c.web) << c.orden << " " << c.si;
    EXPECT_EQ(t.Screen().PaginaWeb, 0);
  }
}

TEST(EjecutaOrden, WAndXHandOverToTheGame) {
  struct Caso {
    const char* orden;
    int clic_x;  // on the menu: PLAY or QUIT; -1 for X
    int codigo;
    bool cerrada;
  };
  const Caso casos[] = {
      {"W", 580, 30, true},  // PLAY
      {"W", 50, 0, false},   // QUIT
      {"X", -1, 30, true},
  };
  for (const Caso& c : casos) {
    Tienda t;
    Salas(t);
    t.Open("ROOMA");
    // A value other than 0 lets the exit code show whether the chosen game was handed over: PLAY
    // and X give 30, QUIT leaves 0.
    t.Menu().JuegoElegido = 30;
    bool menu_visto = false;
    t.Then([&](platform::Form& activa) {
      // Compared by address, so another form becoming active does not pass for the menu.
      menu_visto = &activa == &t.Menu();
      t.Backend().Click(c.clic_x, 440);
    });
    t.Screen().EjecutaOrden(c.orden);
    // The -1 of the X case doubles as "no menu expected": X must go straight to the game without
    // showing it.
    EXPECT_EQ(menu_visto, c.clic_x >= 0) << c.orden;
    EXPECT_EQ(t.App().exit_code, c.codigo) << c.orden << c.clic_x;
    EXPECT_EQ(!t.Screen().Visible(), c.cerrada) << c.orden << c.clic_x;
  }
}

}  // namespace
