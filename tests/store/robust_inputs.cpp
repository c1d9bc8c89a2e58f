// Malformed room files, room pictures and room names: each gives its clear error (or loads
// as the format reads it), and the screen keeps working afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "formats/sala.h"
#include "platform/base/errors.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/system.h"
#include "support/avi_clip.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::Zone;

const std::string kHead = "\"R\"\r\n-\r\n----\r\n";

struct RoomCase {
  std::string label;
  std::string text;   // the whole room file
  std::string error;  // the error text; empty when the room loads
  int zones;          // zones read (loaded or not)
};

class RobustInputs : public fixture::HarnessTest {
 protected:
  // After any failure the screen must still repaint and load a good room.
  void StillWorks(TPantalla& p) {
    EXPECT_NO_THROW(p.FormPaint());
    EXPECT_NO_THROW(p.CargaSala("OUTSIDE"));
    EXPECT_EQ(p.Zonas.Count(), 2);
  }
};

TEST_F(RobustInputs, MalformedRoomFiles) {
  const std::string mega(1 << 20, 'h');
  const RoomCase cases[] = {
      {"binary coordinates", kHead + "N\r\n\x01\x02\x03 020\r\n010 010\r\nNULL\r\n",
       "'\x01\x02\x03' is not a valid integer value", 0},
      {"command only", kHead + "N\r\n", "'' is not a valid integer value", 0},
      {"cut by ctrl-z inside a record",
       kHead + "N\r\n010 010\x1a"
               "010 010\r\nNULL\r\n",
       "'' is not a valid integer value", 0},
      // The text stops at the NUL byte; only the kind of error is checked.
      {"nul bytes in a field",
       kHead + std::string("N\r\n0\0"
                           "0 010\r\n010 010\r\nNULL\r\n",
                           27),
       "EConvertError", 0},
      {"megabyte hint", kHead + "N\r\n010 010\r\n010 010\r\n" + mega + "\r\n", "", 1},
      {"long title", "\"" + std::string(1 << 16, 't') + "\"\r\n-\r\n----\r\n", "", 0},
      {"negative sizes", kHead + "N\r\n010 010\r\n-05 -99\r\nNULL\r\n", "", 1},
      {"far off the screen", kHead + "N\r\n999 999\r\n999 999\r\nNULL\r\n", "", 1},
      {"negative position", kHead + "N\r\n-99 -99\r\n999 999\r\nNULL\r\n", "", 1},
      // A panel digit naming no zone loads; clicking that button reports the list index error.
      {"button beyond the zones", "\"R\"\r\n-\r\n--5-\r\nN\r\n010 010\r\n010 010\r\nNULL\r\n", "",
       1},
  };
  TPantalla& p = Prepare();
  p.RatonActivo = true;
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.label);
    store.WriteText("rooms/R.map", c.text);
    store.WriteRoomPictures("R");
    if (c.error.empty()) {
      ASSERT_NO_THROW(p.CargaSala("R"));
      EXPECT_EQ(p.Zonas.Count(), c.zones);
      // The pointer over every corner of the screen and a full repaint stay in bounds.
      for (int y : {0, 240, 479})
        for (int x : {0, 320, 639}) p.FormMouseMove(0, x, y);
      EXPECT_NO_THROW(p.FormPaint());
    } else if (c.error == "*") {
      EXPECT_THROW(p.CargaSala("R"), ESalaError);
    } else if (c.error == "EConvertError") {
      EXPECT_THROW(p.CargaSala("R"), platform::EConvertError);
      EXPECT_EQ(p.Zonas.Count(), c.zones);
    } else {
      try {
        p.CargaSala("R");
        ADD_FAILURE() << "no error";
      } catch (const platform::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
      EXPECT_EQ(p.Zonas.Count(), c.zones);
    }
    StillWorks(p);
  }
}

TEST_F(RobustInputs, MalformedRoomPictures) {
  TPantalla& p = Prepare();
  store.WriteRoom("PIC", "Pictures", "-", "----", {Zone{"N", 10, 10, 20, 20, "x"}});
  store.WriteRoomPictures("PIC");
  const std::string good = store.ReadBytes("rooms/PIC0.grf");
  ASSERT_GT(good.size(), 54u);
  auto with = [&](size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  const std::string huge("\xff\xff\xff\x7f", 4);
  const std::pair<std::string, std::string> bad[] = {
      {"empty", ""},
      {"header only", good.substr(0, 14)},
      {"truncated pixels", good.substr(0, good.size() / 2)},
      {"wrong magic", with(0, "XX")},
      {"huge width", with(18, huge)},
      {"huge height", with(22, huge)},
      {"pixel offset past the end", with(10, huge)},
      {"RLE8 on a 24-bit picture", with(30, std::string("\x01\0\0\0", 4))},
      // 61 bytes of RLE8 on a 16-bit picture declaring 4370 x 8405 pixels, which took seconds.
      {"RLE8 on a 16-bit picture",
       std::string(
           "\x42\x4d\xa6\x02\x80\x00\x00\x00\x00\x40\x36\x00\x00\x00\x00\x0a\x00\x70\x12\x11\x00"
           "\x00\x2b\xdf\xff\xff\xff\x00\x10\x00\x01\x00\x00\x00\x0a\x00\x70\x02\x3f\x00\x00\x00"
           "\x00\x00\x00\x00\x00\x00\x00\x00\x2c\x00\x7b\x10\x00\x01\x08\x00\x00\x7b\x00",
           61)},
  };
  for (const auto& [label, bytes] : bad) {
    SCOPED_TRACE(label);
    store.WriteText("rooms/PIC0.grf", bytes);
    EXPECT_THROW(p.CargaSala("PIC"), platform::EInvalidGraphic);
    StillWorks(p);
  }
  // Pictures smaller than the screen: the zone reaches past them; drawing it lit and unlit and
  // repainting stay inside every picture.
  store.WriteBmp("rooms/PIC0.grf", 16, 12, fixture::kRoomBase);
  store.WriteBmp("rooms/PIC1.grf", 12, 16, fixture::kRoomLit);
  store.WriteBmp("rooms/PIC.grf", 1, 1, fixture::kRoomBack);
  ASSERT_NO_THROW(p.CargaSala("PIC"));
  p.RatonActivo = true;
  p.FormMouseMove(0, 15, 15);
  EXPECT_TRUE(p.Zonas.Objects(0)->Encendida);
  EXPECT_EQ(p.GetCanvas().Pixel(11, 15), fixture::kRoomLit);
  p.FormMouseMove(0, 300, 300);
  EXPECT_FALSE(p.Zonas.Objects(0)->Encendida);
  EXPECT_NO_THROW(p.FormPaint());
}

// Room names come from zone commands and the command line and are pasted into a path under
// rooms\; a name with separators or ".." that stays inside the store only ever reads, and a
// missing file is an error.
TEST_F(RobustInputs, RoomNamesWithSeparators) {
  TPantalla& p = Prepare();
  for (const std::string& name :
       std::vector<std::string>{"../secret", "..\\secret", "x/../../etc/passwd", "/etc/passwd",
                                "nothing/OUTSIDE", std::string(4096, 'n')}) {
    SCOPED_TRACE(name.substr(0, 40));
    try {
      p.CargaSala(name);
      ADD_FAILURE() << "loaded";
    } catch (const platform::EInOutError& e) {
      const std::string text = e.what();
      EXPECT_TRUE(text == "File not found" || text == "Path not found") << text;
    }
    StillWorks(p);
  }
}

// Files that are not plain files: a FIFO would block the open or the read for good, and a
// link to /dev/zero would be read without end. Both count as missing; so does a picture. A
// text file over 16 MiB is refused whole.
TEST_F(RobustInputs, SpecialAndHugeFilesAreRefusedWithoutBlocking) {
  namespace fs = std::filesystem;
  TPantalla& p = Prepare();
  store.WriteRoom("CAT", "Boats", "Boats", "----", {});
  store.WriteRoomPictures("CAT");
  store.WriteRoom("PIC", "Pictures", "-", "----", {});
  store.WriteRoomPictures("PIC");
  using Hace = std::function<void(const std::string&)>;
  const Hace fifo = [&](const std::string& relative) {
    fs::remove(store.Path(relative));
    ASSERT_EQ(::mkfifo(store.Path(relative).c_str(), 0644), 0);
  };
  const Hace zero = [&](const std::string& relative) {
    fs::remove(store.Path(relative));
    fs::create_symlink("/dev/zero", store.Path(relative));
  };
  const auto huge = [&](const std::string& relative) {
    fs::resize_file(store.Path(relative), platform::TextFile::kMaxBytes + 1);
  };
  store.WriteRoom("FIFO", "Fifo", "-", "----", {});
  store.WriteRoom("ZERO", "Zero", "-", "----", {});
  store.WriteRoom("HUGE", "Huge", "-", "----", {});
  fifo("rooms/FIFO.map");
  zero("rooms/ZERO.map");
  huge("rooms/HUGE.map");
  const std::pair<std::string, std::string> rooms[] = {{"FIFO", "File not found"},
                                                       {"ZERO", "File not found"},
                                                       {"HUGE", "File too large (over 16 MiB)"}};
  for (const auto& [room, text] : rooms) {
    SCOPED_TRACE(room);
    try {
      p.CargaSala(room);
      ADD_FAILURE() << "loaded";
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
    StillWorks(p);
  }
  // The catalogue index of a catalogue room.
  for (const Hace& make : {fifo, zero}) {
    fs::remove(store.Path("database/Boats/base.dat"));
    store.WriteBaseDat("Boats", {});
    make("database/Boats/base.dat");
    EXPECT_THROW(p.CargaSala("CAT"), platform::EInOutError);
    StillWorks(p);
  }
  // A room picture.
  for (const Hace& make : {fifo, zero}) {
    make("rooms/PIC0.grf");
    EXPECT_THROW(p.CargaSala("PIC"), platform::EFOpenError);
    StillWorks(p);
  }
  // The click sound is skipped, as a missing one would be, instead of blocking the click.
  for (const Hace& make : {fifo, zero}) {
    make("Sonidos/casqui.wav");
    const size_t sonidos = Backend().sounds.size();
    platform::PlaySound(p.Ruta + "Sonidos\\casqui.wav");
    EXPECT_EQ(Backend().sounds.size(), sonidos);
  }
}

// A room that sends to itself: clicking it again and again keeps the history bounded.
TEST_F(RobustInputs, RoomThatLoadsItselfKeepsTheHistoryBounded) {
  store.WriteRoom("LOOP", "Loop", "-", "0---", {Zone{"T:NULL:LOOP", 100, 100, 50, 50, "again"}});
  store.WriteRoomPictures("LOOP");
  TPantalla& p = Prepare("LOOP");
  p.RatonActivo = true;  // as the entry leaves it
  for (int i = 0; p.Historial.Count() < 97; ++i) p.Historial.Add("R" + std::to_string(i));
  const std::string oldest = p.Historial.Strings(0);
  for (int i = 0; i < 6; ++i) {
    p.FormMouseMove(0, 120, 120);
    p.FormClick();
  }
  EXPECT_EQ(p.Historial.Count(), 100);
  EXPECT_EQ(p.Historial.Strings(0), oldest);
  EXPECT_EQ(p.Historial.Strings(99), "LOOP");
  EXPECT_EQ(p.SalaActual, "LOOP");
  EXPECT_TRUE(Backend().boxes.empty());
}

// Keeps the boxes it shows in a list that outlives it (the entry owns the backend).
class BoxBackend : public platform::HeadlessBackend {
 public:
  explicit BoxBackend(std::vector<std::string>& shown) : shown_(shown) {}
  void MessageBox(platform::MessageKind kind, const std::string& caption,
                  const std::string& text) override {
    HeadlessBackend::MessageBox(kind, caption, text);
    shown_.push_back("[" + caption + "] " + text);
  }

 private:
  std::vector<std::string>& shown_;
};

struct LineCase {
  std::vector<std::string> args;
  std::string box;  // "[caption] text" of the one box shown; empty for none
  int code;
};

// The command line as the game might garble it. A run that opens is closed at once by the
// headless backend (no events), which leaves it with exit code 0.
TEST(RobustCommandLine, EveryArgumentListEndsCleanly) {
  fixture::FixtureStore store;
  store.WriteStandardFiles();
  store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"N", 100, 100, 50, 40, "Door"}});
  store.WriteRoomPictures("OUTSIDE");
  store.WriteText("x.map", "\"X\"\r\n-\r\n----\r\n");  // outside rooms\, no pictures
  const std::string key = PalabraClave();
  const std::string refused = "[Error] You must run ZORBALIN.EXE to enter Brindock.";
  const LineCase cases[] = {
      {{}, refused, -1},
      {{""}, refused, -1},
      {{"zorbalin"}, refused, -1},
      {{key + " "}, refused, -1},
      {{"OUTSIDE", key}, refused, -1},
      {{key}, "", 0},
      {{key, "OUTSIDE"}, "", 0},
      {{key, "OUTSIDE", "extra", "more"}, "", 0},
      {{key, "NOWHERE"}, "[Application Error] Exception EInOutError: File not found.", 1},
      {{key, "../NOWHERE"}, "[Application Error] Exception EInOutError: File not found.", 1},
      {{key, "../x"},
       "[Application Error] Exception EFOpenError: Cannot open file " + store.Root() +
           "rooms\\../x0.grf" + ".",
       1},
      {{key, "../../x"},
       "[Application Error] Exception EInOutError: Path outside the store: " + store.Root() +
           "rooms\\../../x.map.",
       1},
  };
  for (const LineCase& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += "<" + a + ">";
    SCOPED_TRACE(label);
    std::vector<std::string> boxes;
    int code = 0;
    ASSERT_NO_THROW(
        code = EjecutaTienda(c.args, std::make_unique<BoxBackend>(boxes), TiendaEn(store.Root())));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
}

// An empty entry names no room: refused with a clear error at start-up.
TEST(RobustCommandLine, EmptyEntryIsAStartUpError) {
  fixture::FixtureStore store;
  store.WriteStandardFiles();
  std::vector<std::string> boxes;
  EXPECT_EQ(EjecutaTienda({PalabraClave(), ""}, std::make_unique<BoxBackend>(boxes),
                          TiendaEn(store.Root())),
            1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("[Application Error] Exception ESalaError: ", 0), 0u) << boxes[0];
}

// Store data that leads out of the store: a complete store is planted beside this one, and
// every kind of name that store data gives (room names in commands, clip names, E pictures,
// catalogue keys and the entry argument) is pointed at it with "..". Each is refused with an
// error naming the path, and nothing of the other store is ever shown or played.
TEST(RobustPaths, NamesThatLeaveTheStoreAreRefusedAndNothingOutsideIsOpened) {
  const platform::Color planted = platform::Rgb(7, 77, 177);
  fixture::FixtureStore fuera;
  fuera.WriteRoom("SECRET", "Secret", "-", "----", {Zone{"N", 10, 10, 20, 20, "x"}});
  fuera.WriteRoomPictures("SECRET", planted, planted, planted);
  fuera.WriteBmp("pic.grf", 640, 480, planted);
  fixture::WriteClip(fuera.Path("clip.anm"), 16, 16, 3, planted);
  // The other store's folder as seen from this store's folder.
  const std::string otra =
      "..\\" + std::filesystem::path(fuera.Root()).parent_path().filename().string();

  auto t_ = std::make_unique<fixture::Harness>();
  fixture::Harness& t = *t_;
  t.Room("ROOMA", "Room A", {{"N", 10, 10, 40, 30, "first"}});
  const std::string clave = "..\\..\\..\\" + otra + "\\pic";
  t.store.WriteBaseDat("Boats", {clave + ";One;d;1;"});
  t.store.WriteRoom("CAT", "Boats", "Boats", "----", {});
  t.Open("ROOMA");
  const std::string ruta = t.store.Root();
  const struct {
    std::string orden;  // a zone command, or a room to load
    std::string path;   // the path named by the error
  } casos[] = {
      {"O:NULL:..\\" + otra + "\\rooms\\SECRET",
       ruta + "rooms\\..\\" + otra + "\\rooms\\SECRET.map"},
      {"T:NULL:..\\" + otra + "\\rooms\\SECRET",
       ruta + "rooms\\..\\" + otra + "\\rooms\\SECRET.map"},
      {"O:..\\" + otra + "\\clip:ROOMA", ruta + "rooms\\..\\" + otra + "\\clip.anm"},
      {"V:..\\" + otra + "\\clip", ruta + "rooms\\..\\" + otra + "\\clip.anm"},
      {"E:..\\" + otra + "\\pic", ruta + "misc\\..\\" + otra + "\\pic.grf"},
      {"CAT", ruta + "database\\Boats\\size1\\" + clave + ".grf"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    try {
      if (c.orden.find(':') == std::string::npos) {
        t.Screen().CargaSala(c.orden);
      } else {
        t.Screen().EjecutaOrden(c.orden);
      }
      ADD_FAILURE() << "no error";
    } catch (const platform::EPathOutsideStore& e) {
      EXPECT_EQ(std::string(e.what()), "Path outside the store: " + c.path);
    }
    EXPECT_TRUE(t.Backend().clips.empty());
    for (const platform::Color pixel : t.Screen().BackingSurface().pixels) {
      ASSERT_NE(pixel, planted);
    }
    t.Screen().CargaSala("ROOMA");
  }

  // The entry argument (the entry makes its own application).
  fixture::FixtureStore tienda;
  tienda.WriteStandardFiles();
  t_.reset();
  std::vector<std::string> boxes;
  EXPECT_EQ(EjecutaTienda({PalabraClave(), "..\\" + otra + "\\rooms\\SECRET"},
                          std::make_unique<BoxBackend>(boxes), TiendaEn(tienda.Root())),
            1);
  EXPECT_EQ(boxes, std::vector<std::string>{
                       "[Application Error] Exception EInOutError: Path outside the store: " +
                       tienda.Root() + "rooms\\..\\" + otra + "\\rooms\\SECRET.map."});
}

}  // namespace
}  // namespace brindock
