// Room files and room loading; screen set-up and tear-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/sala.h"
#include "platform/base/errors.h"
#include "platform/window/application.h"
#include "platform/window/input.h"
#include "platform/window/system.h"
#include "rutas/rutas.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::Zone;

// Copies the names into a vector, so that a test compares the whole list, order included, in one
// expectation.
std::vector<std::string> Names(const platform::StringList<>& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Strings(i));
  return out;
}

class SalasTest : public fixture::HarnessTest {
 protected:
  // A room whose file is exactly `text`, with pictures.
  void RawRoom(const std::string& name, const std::string& text) {
    // The map is rewritten on each call but existing pictures are kept, so a test can loop over
    // many texts under one room name.
    store.WriteText("rooms/" + name + ".map", text);
    if (!store.Exists("rooms/" + name + ".grf")) store.WriteRoomPictures(name);
  }
  // The catalogue line is a dash, which makes this a room without a catalogue; the title is the
  // room's own name.
  void Room(const std::string& name, const std::vector<Zone>& zones = {},
            const std::string& buttons = "----") {
    store.WriteRoom(name, name, "-", buttons, zones);
    store.WriteRoomPictures(name);
  }
};

TEST_F(SalasTest, ReadsTitleCatalogueButtonsAndZoneRecords) {
  // Three heading lines (title, catalogue, panel buttons) come before the zones. Each zone takes
  // four lines: command, position, size and hint. A leading @ sets Marcada and is not kept in the
  // command.
  RawRoom("R",
          "\"Boats\"\r\n-\r\n1-0-\r\n"
          "@T:NULL:INSIDE\r\n010 020\r\n100 050\r\nTo the inside\r\n"
          "S::AB:M1\r\n 10 -05\r\n010 000\r\nNULL\r\n");
  TPantalla& p = Prepare();
  p.CargaSala("R");
  EXPECT_EQ(p.Titulo, "Boats");
  EXPECT_EQ(p.BotonesPanel, "1-0-");
  EXPECT_EQ(p.CarpetaCatalogo, "");
  ASSERT_EQ(p.Zonas.Count(), 2);
  EXPECT_EQ(p.Zonas.Strings(0), "T:NULL:INSIDE");
  const TZona& a = *p.Zonas.Objects(0);
  EXPECT_TRUE(a.Marcada);
  EXPECT_FALSE(a.Encendida);
  // The file gives a size, the zone keeps its last pixel: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69.
  EXPECT_EQ(std::vector<int>({a.X1, a.Y1, a.X2, a.Y2}), std::vector<int>({10, 20, 109, 69}));
  EXPECT_EQ(a.Ayuda, "To the inside");
  EXPECT_EQ(p.Zonas.Strings(1), "S::AB:M1");
  const TZona& b = *p.Zonas.Objects(1);
  EXPECT_FALSE(b.Marcada);
  // A size of zero is accepted and puts the end before the start: -5 + 0 - 1 = -6. Code that walks
  // a zone's pixels has to cope with such an empty range.
  EXPECT_EQ(std::vector<int>({b.X1, b.Y1, b.X2, b.Y2}), std::vector<int>({10, -5, 19, -6}));
  EXPECT_EQ(b.Ayuda, "NULL");
  EXPECT_EQ(p.Modo, mdSala);
  EXPECT_EQ(p.SalaActual, "R");
  EXPECT_TRUE(p.Listo);
}

struct TitleCase {
  std::string line;
  std::string title;
};

TEST_F(SalasTest, TitleDropsTheFirstAndLastCharacters) {
  // The two characters are dropped whatever they are, quotes or brackets. A line of one character
  // or none gives an empty title and no error.
  const TitleCase cases[] = {
      {"\"Boats\"", "Boats"}, {"X", ""}, {"", ""}, {"[ab]", "ab"}, {"\"Two words\"", "Two words"}};
  TPantalla& p = Prepare();
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.line);
    RawRoom("T", c.line + "\r\n-\r\n----\r\n");
    p.CargaSala("T");
    EXPECT_EQ(p.Titulo, c.title);
  }
}

TEST_F(SalasTest, LineEndsAndCtrlZ) {
  TPantalla& p = Prepare();
  // A byte 26 ends the file: what follows is never read.
  RawRoom("Z", "\"Z\"\r\n-\r\n----\r\n" + fixture::ZoneRecord(Zone{"N", 1, 2, 3, 4, "h"}) + "\x1A" +
                   "garbage\r\n");
  p.CargaSala("Z");
  // Had reading gone on, the garbage would have begun a second record and failed on its missing
  // position line.
  EXPECT_EQ(p.Zonas.Count(), 1);
  // A line feed alone does not end a line; carriage return alone does.
  RawRoom("L", "\"L\"\r-\r----\rN\r001 002\r003 004\ra\nb\r");
  p.CargaSala("L");
  ASSERT_EQ(p.Zonas.Count(), 1);
  // The line feed stays inside the hint, as part of the text between two carriage returns.
  EXPECT_EQ(p.Zonas.Objects(0)->Ayuda, "a\nb");
}

// x and y are compared only when ok is set, and error only when it is not.
struct FieldCase {
  std::string line;  // line 2 of the record
  bool ok;
  int x;
  int y;
  std::string error;
};

TEST_F(SalasTest, PositionFields) {
  // A field is three columns wide: columns 1 to 3 hold the first number and 5 to 7 the second, and
  // the rest of the line is ignored. Leading spaces are accepted but trailing ones are not, so "10
  // 020" fails on '10 '. A line that ends early gives a shorter or empty field, which is refused
  // as well.
  const FieldCase cases[] = {
      {"010 020", true, 10, 20, ""},
      {" 10  20", true, 10, 20, ""},
      {"010x020", true, 10, 20, ""},  // column 4 is not read
      {"-05 +07", true, -5, 7, ""},
      // Positions and sizes are decimal: the "$" and "0x" of other integers are refused.
      {"$1F 020", false, 0, 0, "'$1F' is not a valid integer value"},
      {"010 $1F", false, 0, 0, "'$1F' is not a valid integer value"},
      {"0x1F020", false, 0, 0, "'0x1' is not a valid integer value"},
      {"010 0x1", false, 0, 0, "'0x1' is not a valid integer value"},
      {"0X1 020", false, 0, 0, "'0X1' is not a valid integer value"},
      {"+-1 020", false, 0, 0, "'+-1' is not a valid integer value"},
      {" - 020", false, 0, 0, "' - ' is not a valid integer value"},
      {"010 020 and more", true, 10, 20, ""},
      {"10  020", false, 0, 0, "'10 ' is not a valid integer value"},
      {"010 02", false, 0, 0, "'02' is not a valid integer value"},
      {"010", false, 0, 0, "'' is not a valid integer value"},
      {"", false, 0, 0, "'' is not a valid integer value"},
      {"abc 020", false, 0, 0, "'abc' is not a valid integer value"},
  };
  TPantalla& p = Prepare();
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The same room is rewritten for each case, and only its position line differs, so an error
    // can come from nowhere else.
    RawRoom("F", "\"F\"\r\n-\r\n----\r\nN\r\n" + c.line + "\r\n010 010\r\nNULL\r\n");
    if (c.ok) {
      p.CargaSala("F");
      ASSERT_EQ(p.Zonas.Count(), 1);
      EXPECT_EQ(p.Zonas.Objects(0)->X1, c.x);
      EXPECT_EQ(p.Zonas.Objects(0)->Y1, c.y);
    } else {
      // Caught by hand because the text of the error matters here, not just its type; the failure
      // after the call covers a load that does not throw.
      try {
        p.CargaSala("F");
        ADD_FAILURE() << "no error";
      } catch (const platform::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
    }
  }
}

TEST_F(SalasTest, AnErrorKeepsWhatWasDoneBefore) {
  TPantalla& p = Prepare();
  const platform::Color before = p.ImagenBase.Pixel(0, 0);
  // The base and lit colours are swapped against the usual ones, so ImagenBase would change
  // visibly if the load got as far as the pictures.
  store.WriteRoomPictures("E", fixture::kRoomLit, fixture::kRoomBase);
  // The second record's size is not a number; a blank line after the last record would
  // fail the same way.
  store.WriteRoom("E", "Broken", "-", "0---",
                  {Zone{"N", 1, 1, 5, 5, "first"}, Zone{"N", 1, 1, 5, 5, "second"}});
  std::string text = store.ReadBytes("rooms/E.map");
  // Both records have the size 005 005, so the search runs from the end to hit the second. The
  // replacement has the same seven characters and leaves the other columns in place.
  text.replace(text.rfind("005 005"), 7, "005 0?5");
  store.WriteText("rooms/E.map", text);
  EXPECT_THROW(p.CargaSala("E"), platform::EConvertError);
  EXPECT_EQ(p.SalaActual, "E");
  EXPECT_EQ(p.Titulo, "Broken");
  EXPECT_EQ(p.BotonesPanel, "0---");
  // A zone joins the list only once its record has been read, so the broken one leaves no
  // half-filled entry.
  ASSERT_EQ(p.Zonas.Count(), 1);
  EXPECT_EQ(p.Zonas.Objects(0)->Ayuda, "first");
  // The room left is pushed before the failure, so the history already names OUTSIDE although the
  // new room never finished loading.
  EXPECT_EQ(Names(p.Historial), std::vector<std::string>{"OUTSIDE"});
  EXPECT_EQ(p.ImagenBase.Pixel(0, 0), before);  // pictures not reached
}

TEST_F(SalasTest, TrailingBlankLineFailsAsAShortRecord) {
  TPantalla& p = Prepare();
  store.WriteRoom("B", "B", "-", "----", {Zone{"N", 1, 1, 5, 5, "x"}}, "\r\n");
  try {
    p.CargaSala("B");
    ADD_FAILURE() << "no error";
  } catch (const platform::EConvertError& e) {
    // The blank line is taken as an empty command, and the position line after it is missing. The
    // number error comes up instead of ESalaError, so the position is converted before an empty
    // command is refused.
    EXPECT_EQ(std::string(e.what()), "'' is not a valid integer value");
  }
  EXPECT_EQ(p.Zonas.Count(), 1);
}

TEST_F(SalasTest, MissingRoomFileAndPictures) {
  TPantalla& p = Prepare();
  try {
    p.CargaSala("NOWHERE");
    ADD_FAILURE() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "File not found");
  }
  // The current name is set and the old zones are dropped before the file is opened, so a failed
  // load does not leave the previous room in place.
  EXPECT_EQ(p.SalaActual, "NOWHERE");
  EXPECT_EQ(p.Zonas.Count(), 0);

  store.WriteRoom("NOPIC", "No pictures", "-", "----", {Zone{"N", 1, 1, 5, 5, "x"}});
  // Only picture 0 is written. The load fails on picture 1, first because it is missing and then,
  // further down, because its content is no picture.
  store.WriteBmp("rooms/NOPIC0.grf", 640, 480, fixture::kRoomLit);
  EXPECT_THROW(p.CargaSala("NOPIC"), platform::EFOpenError);
  EXPECT_EQ(p.Zonas.Count(), 1);
  EXPECT_EQ(p.ImagenBase.Pixel(5, 5), fixture::kRoomLit);  // loaded before the failure
  store.WriteText("rooms/NOPIC1.grf", "this is not a picture");
  EXPECT_THROW(p.CargaSala("NOPIC"), platform::EInvalidGraphic);
}

TEST_F(SalasTest, RoomFileRuleBreaksAreReportedNotCrashes) {
  TPantalla& p = Prepare();
  EXPECT_THROW(p.CargaSala(""), ESalaError);
  // An empty name is the exception to the partly done loads above: the current room and both its
  // zones are still there.
  EXPECT_EQ(p.SalaActual, "OUTSIDE");  // refused before anything changed
  EXPECT_EQ(p.Zonas.Count(), 2);

  store.WriteRoom("EMPTYCMD", "x", "-", "----", {Zone{"N", 1, 1, 5, 5, "a"}, Zone{"", 1, 1, 5, 5}});
  store.WriteRoomPictures("EMPTYCMD");
  try {
    p.CargaSala("EMPTYCMD");
    ADD_FAILURE() << "no error";
  } catch (const ESalaError& e) {
    // The message has to name the file with its folder, so that whoever maintains the rooms can
    // find the bad record.
    EXPECT_NE(std::string(e.what()).find("rooms\\EMPTYCMD.map"), std::string::npos) << e.what();
  }
  // The good zone before the bad record is kept, as with a number error.
  EXPECT_EQ(p.Zonas.Count(), 1);

  // The panel-button line is stored whole, whatever it holds: a button that names no zone
  // fails when it is used, with the list's index error.
  for (const std::string line : {"0---", "0", "", "-9-A", "----x"}) {
    // The lines are shorter than, as long as and longer than the usual four characters, and one
    // names button 9 in a room with two zones. None may be refused while loading.
    SCOPED_TRACE(line);
    Room("BTN", {Zone{"N", 1, 1, 5, 5, "a"}, Zone{"N", 9, 9, 5, 5, "b"}}, line);
    p.CargaSala("BTN");
    EXPECT_EQ(p.BotonesPanel, line);
  }
}

TEST_F(SalasTest, LoadRepaintsPausesAndHidesTheMemo) {
  TPantalla& p = Prepare();
  Room("NEXT", {Zone{"N", 10, 10, 20, 20, "x", true}});
  p.Memo.visible = true;
  // Set to the opposite of what is expected, like the memo above, so that the checks below see the
  // load change them.
  p.Listo = false;
  // Drops the pauses of the set-up, so the list below holds just the one made by this load.
  Backend().sleeps.clear();
  const size_t frames = Backend().frames.size();
  p.CargaSala("NEXT");
  EXPECT_EQ(Backend().sleeps, std::vector<int>{500});
  EXPECT_TRUE(p.Listo);
  EXPECT_FALSE(p.Memo.visible);
  EXPECT_GT(Backend().frames.size(), frames);
  // The zone runs from 10 to 29 both ways, so 15,15 lies inside it. The next pixel lies outside
  // and shows the background picture, not the unlit one.
  EXPECT_EQ(Pixel(15, 15), fixture::kRoomLit);  // the marked zone, painted lit
  EXPECT_EQ(Pixel(200, 200), fixture::kRoomBack);
}

TEST_F(SalasTest, HistoryPushesTheRoomLeft) {
  for (const char* r : {"A", "B", "C", "_POP", "_POP2"}) Room(r);
  struct Step {
    const char* room;
    bool back;
    std::vector<std::string> history;
    TModo mode;
  };
  // The rows build on each other: each load starts from the room and history the row before left
  // behind, so their order matters. The underscore at the start of a name makes the room a pop-up.
  // Opening one from an ordinary room still pushes that room, as _POP does with B.
  const Step steps[] = {
      {"A", false, {"OUTSIDE"}, mdSala},
      {"B", false, {"OUTSIDE", "A"}, mdSala},
      {"B", false, {"OUTSIDE", "A", "B"}, mdSala},  // reloading pushes its own name
      {"_POP", false, {"OUTSIDE", "A", "B"}, mdVentana},
      {"_POP2", false, {"OUTSIDE", "A", "B"}, mdVentana},
      {"C", false, {"OUTSIDE", "A", "B"}, mdSala},  // leaving a pop-up pushes nothing
      {"A", true, {"OUTSIDE", "A", "B"}, mdSala},   // the back button's load
      {"C", false, {"OUTSIDE", "A", "B", "A"}, mdSala},
  };
  TPantalla& p = Prepare();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.room);
    p.VolviendoAtras = s.back;
    p.CargaSala(s.room);
    // Cleared here so that the back load of one row cannot suppress the push of the next.
    p.VolviendoAtras = false;
    EXPECT_EQ(Names(p.Historial), s.history);
    EXPECT_EQ(p.Modo, s.mode);
    EXPECT_EQ(p.SalaActual, s.room);
  }
}

TEST_F(SalasTest, HistoryCapDropsTheSecondOldest) {
  Room("A");
  TPantalla& p = Prepare();
  // The history is empty after the set-up, so this fills it exactly to the cap with H0 to H99.
  for (int i = 0; i < 100; ++i) p.Historial.Add("H" + std::to_string(i));
  p.CargaSala("A");
  ASSERT_EQ(p.Historial.Count(), 100);
  EXPECT_EQ(p.Historial.Strings(0), "H0");
  // Pushing OUTSIDE would make 101 names, so H1 at index 1 is dropped and H2 moves up. The oldest,
  // H0, stays, which keeps the way back to the first room. The second load drops H2 in the same
  // way.
  EXPECT_EQ(p.Historial.Strings(1), "H2");
  EXPECT_EQ(p.Historial.Strings(99), "OUTSIDE");
  p.CargaSala("A");
  ASSERT_EQ(p.Historial.Count(), 100);
  EXPECT_EQ(p.Historial.Strings(0), "H0");
  EXPECT_EQ(p.Historial.Strings(1), "H3");
  EXPECT_EQ(p.Historial.Strings(99), "A");
}

TEST_F(SalasTest, PopUpPicturesAndCatalogueLine) {
  TPantalla& p = Prepare();
  store.WriteRoom("_P", "Pop", "-", "----", {Zone{"N", 10, 10, 20, 20, "x", true}});
  // The white would turn up in ImagenFondo if a pop-up loaded a background picture.
  store.WriteRoomPictures("_P", fixture::kRoomLit, fixture::kRoomBase, platform::clWhite);
  p.CargaSala("_P");
  EXPECT_EQ(p.Modo, mdVentana);
  EXPECT_EQ(p.ImagenBase.Pixel(1, 1), fixture::kRoomLit);
  EXPECT_EQ(p.ImagenFondo.Pixel(1, 1), fixture::kRoomBack);  // not loaded for a pop-up
  // With no background picture of its own, a pop-up shows its unlit picture outside the zones,
  // unlike an ordinary room.
  EXPECT_EQ(Pixel(5, 5), fixture::kRoomLit);                 // repainted from ImagenBase
  EXPECT_EQ(Pixel(15, 15), fixture::kRoomBase);              // the marked zone, lit

  // A pop-up naming a catalogue keeps the previous pictures and catalogue folder.
  p.CarpetaCatalogo = "database\\Earlier\\";
  // No pictures are written for _Q, so the load would throw if it tried to open them.
  store.WriteRoom("_Q", "Pop", "Boats", "----", {});
  p.CargaSala("_Q");
  EXPECT_EQ(p.Modo, mdVentana);
  EXPECT_EQ(p.CarpetaCatalogo, "database\\Earlier\\");
  EXPECT_EQ(p.ImagenBase.Pixel(1, 1), fixture::kRoomLit);
}

TEST_F(SalasTest, CatalogueRoomShowsPageOneOfItsCatalogue) {
  TPantalla& p = Prepare();
  // SHOP gets no room pictures either: its base picture comes from the catalogue, and the lit and
  // background pictures of the room before are kept.
  store.WriteRoom("SHOP", "Boats", "Boats", "----", {Zone{"N", 1, 1, 5, 5, "x"}});
  store.WriteBaseDat("Boats", {"k1;One;d;1;", "k2;Two;d;2;"});
  store.WriteItemPictures("Boats", "k1", platform::Rgb(1, 2, 3), platform::Rgb(4, 5, 6));
  store.WriteItemPictures("Boats", "k2", platform::Rgb(7, 8, 9), platform::Rgb(4, 5, 6));
  // A leftover from a later page; entering the catalogue has to go back to its first item.
  p.PrimerArticulo = 8;
  p.CargaSala("SHOP");
  EXPECT_EQ(p.Modo, mdCatalogo);
  EXPECT_EQ(p.CarpetaCatalogo, "database\\Boats\\");
  EXPECT_EQ(p.PrimerArticulo, 0);
  EXPECT_EQ(p.Zonas.Count(), 1);
  ASSERT_EQ(p.Articulos.Count(), 2);
  EXPECT_EQ(p.Articulos.Strings(1), "k2");
  EXPECT_EQ(p.ImagenBase.Pixel(1, 1), fixture::kCatalogueBase);
  EXPECT_EQ(p.ImagenLuz.Pixel(1, 1), fixture::kRoomLit);     // kept
  EXPECT_EQ(p.ImagenFondo.Pixel(1, 1), fixture::kRoomBack);  // kept
  EXPECT_EQ(Pixel(5, 5), fixture::kCatalogueBase);           // the page, drawn at the end
  EXPECT_EQ(Pixel(270, 140), platform::Rgb(1, 2, 3));        // item 0 in slot 0
  EXPECT_EQ(Names(p.Historial), std::vector<std::string>{"OUTSIDE"});

  // Entering it again empties the entries before reading them.
  p.CargaSala("SHOP");
  // Without the emptying, the two entries would be added again and the count would be 4.
  EXPECT_EQ(p.Articulos.Count(), 2);
}

TEST_F(SalasTest, CatalogueRoomWithoutItsIndexKeepsWhatWasSet) {
  TPantalla& p = Prepare();
  store.WriteRoom("SHOP", "Boats", "Boats", "----", {});
  // No index file was written for Boats. The mode, folder and base picture are set before the
  // index is read, so they outlast the error while the entries stay empty.
  EXPECT_THROW(p.CargaSala("SHOP"), platform::EInOutError);
  EXPECT_EQ(p.Modo, mdCatalogo);
  EXPECT_EQ(p.CarpetaCatalogo, "database\\Boats\\");
  EXPECT_EQ(p.ImagenBase.Pixel(1, 1), fixture::kCatalogueBase);
  EXPECT_EQ(p.Articulos.Count(), 0);
}

TEST_F(SalasTest, PreparaEntradaByEntry) {
  Room("_POPUP", {Zone{"N", 1, 1, 5, 5, "a"}});
  Room("GAME");
  struct Case {
    std::string entry;
    std::vector<std::string> history;
  };
  store.WriteRoom("SHOP", "Boats", "Boats", "----", {});
  store.WriteBaseDat("Boats", {});
  // An ordinary entry other than OUTSIDE starts with OUTSIDE and INSIDE in its history, so there
  // is a way back from it. The start room, the pop-up and the catalogue start with none.
  const Case cases[] = {
      {"OUTSIDE", {}}, {"GAME", {"OUTSIDE", "INSIDE"}}, {"_POPUP", {}}, {"SHOP", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TPantalla& p = Prepare(c.entry);
    EXPECT_EQ(Names(p.Historial), c.history);
    EXPECT_EQ(p.SalaActual, c.entry);
    // This holds for the pop-up and the catalogue entries too: right after the set-up the mode is
    // mdSala, and not the one CargaSala gives such rooms.
    EXPECT_EQ(p.Modo, mdSala);
    EXPECT_EQ(p.ClientWidth(), 640);
    EXPECT_EQ(p.ClientHeight(), 480);
    EXPECT_EQ(platform::Application::Get().exit_code, 0);
    EXPECT_FALSE(p.SaltaPintado);  // one paint after the set-up was skipped
    EXPECT_TRUE(p.Listo);
    EXPECT_TRUE(p.Panel.transparent);
    EXPECT_EQ(p.Panel.transparent_color, platform::clFuchsia);
    EXPECT_TRUE(p.PanelLuz.transparent);
    EXPECT_EQ(p.Panel.Height(), fixture::kPanelHeight);
    EXPECT_EQ(p.Memo.Bounds(), (platform::Rect{123, 375, 513, 405}));
    EXPECT_FALSE(p.Memo.visible);
  }
}

TEST_F(SalasTest, PreparaEntradaFailsOnAMissingPicture) {
  for (const char* picture : {"misc/descarr1.grf", "misc/arrows.grf", "misc/panel0.grf"}) {
    SCOPED_TRACE(picture);
    // Puts back the picture removed in the round before, so that exactly one is missing each time.
    store.WriteStandardFiles();
    store.Remove(picture);
    // Start leaves the set-up to the test, so PreparaEntrada runs inside the try block.
    TPantalla& p = Start();
    p.Entrada = "OUTSIDE";
    try {
      p.PreparaEntrada();
      ADD_FAILURE() << "no error";
    } catch (const platform::EFOpenError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot open file"), std::string::npos);
    }
  }
}

TEST_F(SalasTest, WorksFromAnotherCurrentFolder) {
  fixture::FixtureStore elsewhere;
  TPantalla& p = Start();
  // Changed before the set-up, so every file PreparaEntrada needs has to be found while the
  // current folder is another one.
  App().SetCurrentFolder(elsewhere.Root());
  p.Entrada = "OUTSIDE";
  p.PreparaEntrada();
  EXPECT_TRUE(p.PanelVisible);  // the strip font was found beside the program
  EXPECT_EQ(p.Zonas.Count(), 2);
}

TEST(RutaRelativaTest, CurrentFolderFirstThenTheProgramFolder) {
  fixture::Harness run{fixture::Harness::Files::kNone};
  fixture::FixtureStore& program = run.store;
  fixture::FixtureStore here;
  program.WriteText("misc/both.fnt", "x");
  program.WriteText("misc/program.fnt", "x");
  here.WriteText("misc/both.fnt", "x");
  run.App().SetCurrentFolder(here.Root());
  // A file present in both folders keeps its relative name, so the current folder wins. Only a
  // file found solely beside the program gets the full path, and one found in neither place comes
  // back unchanged.
  EXPECT_EQ(RutaRelativa("misc\\both.fnt", program.Root()), "misc\\both.fnt");
  EXPECT_EQ(RutaRelativa("misc\\program.fnt", program.Root()),
            program.Root() + "misc\\program.fnt");
  EXPECT_EQ(RutaRelativa("misc\\none.fnt", program.Root()), "misc\\none.fnt");
}

TEST_F(SalasTest, BorraZonasAndLiberaTodo) {
  TPantalla& p = Prepare();
  // A hand pointer belongs to a zone under the mouse, so removing the zones has to set the default
  // one again.
  platform::SetScreenCursor(platform::crHandPoint);
  // BorraZonas empties the catalogue entries as well as the zones; one is added here so that this
  // can be seen.
  p.Articulos.Add("k", std::make_unique<TRegistro>());
  p.BorraZonas();
  EXPECT_EQ(p.Zonas.Count(), 0);
  EXPECT_EQ(p.Articulos.Count(), 0);
  EXPECT_EQ(Backend().cursor, platform::crDefault);

  platform::Application::Get().exit_code = 0;
  p.LiberaTodo();
  // Without IrAWeb, freeing everything leaves the exit code as it was.
  EXPECT_EQ(platform::Application::Get().exit_code, 0);
  EXPECT_TRUE(p.Panel.Empty());
  EXPECT_TRUE(p.ImagenBase.Empty());
  p.IrAWeb = true;
  p.PaginaWeb = 5;
  // A second call on pictures already freed must do no harm. This time IrAWeb is set, and page 5
  // ends the program with exit code 7.
  p.LiberaTodo();
  EXPECT_EQ(platform::Application::Get().exit_code, 7);
}

}  // namespace
}  // namespace brindock
