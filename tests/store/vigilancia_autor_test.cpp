// Author mode reloads the room on screen when its files change on disk, run as the program
// runs (EjecutaTienda on the headless backend, in virtual time): saves in place and by
// rename, a file that no longer loads, files of other rooms, the mode turned off, the rooms
// folder replaced by a copy, and folders that the watch limit leaves out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "app/vigilancia_autor.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"
#include "support/environment_variable.h"
#include "support/fixture_store.h"
#include "support/watch_limit.h"

namespace {

namespace fs = std::filesystem;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;
using fixture::Zone;

constexpr platform::Color kNewBack = platform::Rgb(200, 30, 40);

using Variable = fixture::EnvironmentVariable;

using Paso = std::function<void(platform::Application&, platform::HeadlessBackend&)>;

class VigilanciaAutorTest : public ::testing::Test {
 protected:
  VigilanciaAutorTest() {
    store.WriteStandardFiles();
    store.WriteRoom("OUTSIDE", "Outside", "-", "----", {Zone{"N", 100, 100, 50, 40, "Door"}});
    store.WriteRoomPictures("OUTSIDE");
  }

  // Runs the program; each step runs when the program next waits for input with nothing to
  // do. Returns the exit code.
  int Ejecuta(std::vector<Paso> pasos, const brindock::OpcionesSesion& opciones = {}) {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& b = *owned;
    backend_ = &b;
    size_t siguiente = 0;
    b.on_idle = [&] {
      if (siguiente < pasos.size()) pasos[siguiente++](platform::Application::Get(), b);
    };
    const int code = brindock::EjecutaTienda({"ZORBALIN"}, std::move(owned),
                                             brindock::TiendaEn(store.Root()), opciones);
    backend_ = nullptr;
    EXPECT_EQ(siguiente, pasos.size()) << "steps left undone";
    return code;
  }

  static brindock::TPantalla& Pantalla(platform::Application& app) {
    return *static_cast<brindock::TPantalla*>(app.MainForm());
  }

  // An editor's save: the new bytes written beside the file, then renamed over it.
  void GuardaRenombrando(const std::string& relativo, const std::string& bytes) {
    store.WriteText(relativo + ".tmp~", bytes);
    fs::rename(store.Path(relativo + ".tmp~"), store.Path(relativo));
  }

  static int Cargas(const platform::HeadlessBackend& b) {
    int n = 0;
    for (const int ms : b.sleeps) n += ms == 500;  // the pause after each room load
    return n;
  }

  fixture::FixtureStore store;
  platform::HeadlessBackend* backend_ = nullptr;
};

// A new background picture and a new room file, both saved by rename: the room is loaded
// again once the files have been quiet for 200 ms, and pushes nothing on the history.
TEST_F(VigilanciaAutorTest, ChangedPictureAndRoomFileReloadTheRoom) {
  Variable autor("BRINDOCK_AUTHOR", "1");
  std::uint64_t guardado = 0;
  size_t pausas = 0;
  int cargas = 0;
  Ejecuta({
      [&](auto& app, auto& b) {
        EXPECT_EQ(app.GetBackend().Name(), "headless");
        EXPECT_EQ(Pantalla(app).Titulo, "Outside");
        cargas = Cargas(b);
        const std::string room = store.Path("rooms/OUTSIDE.grf");
        store.WriteBmp("rooms/new.bmp", 640, 480, kNewBack);
        fs::rename(store.Path("rooms/new.bmp"), room);
        GuardaRenombrando("rooms/OUTSIDE.map",
                          "\"Changed\"\r\n-\r\n----\r\n" +
                              fixture::ZoneRecord(Zone{"N", 10, 10, 20, 20, "New"}) +
                              fixture::ZoneRecord(Zone{"N", 300, 10, 20, 20, "Two"}));
        guardado = b.now_ms;
        pausas = b.sleeps.size();
      },
      [&](auto& app, auto& b) {
        brindock::TPantalla& p = Pantalla(app);
        EXPECT_EQ(p.Titulo, "Changed");
        EXPECT_EQ(p.Zonas.Count(), 2);
        EXPECT_EQ(p.GetCanvas().Pixel(600, 300), kNewBack);
        EXPECT_EQ(p.Historial.Count(), 0);
        EXPECT_TRUE(b.boxes.empty());
        // One reload for both files, begun when they had been quiet for 200 ms: the virtual
        // clock moved on by that and by the reload's own pauses.
        EXPECT_EQ(Cargas(b), cargas + 1);
        std::uint64_t recarga = 0;
        for (size_t i = pausas; i < b.sleeps.size(); ++i) recarga += b.sleeps[i];
        EXPECT_EQ(b.now_ms - guardado, brindock::kSilencioRecargaMs + recarga);
      },
  });
}

// A room file that no longer loads: the load's error is shown as loading shows it, the room
// stays on the screen as it was, and the next good save loads.
TEST_F(VigilanciaAutorTest, ABadSaveShowsTheErrorAndKeepsTheRoom) {
  Variable autor("BRINDOCK_AUTHOR", "1");
  Ejecuta({
      [&](auto&, auto&) {
        store.WriteText("rooms/OUTSIDE.map",
                        "\"Broken\"\r\n-\r\n----\r\nN\r\n1x0 020\r\n010 010\r\nNULL\r\n");
      },
      [&](auto& app, auto& b) {
        ASSERT_EQ(b.boxes.size(), 1u);
        EXPECT_EQ(b.boxes[0].caption, "Brindock");
        EXPECT_EQ(b.boxes[0].text, "'1x0' is not a valid integer value.");
        brindock::TPantalla& p = Pantalla(app);
        EXPECT_EQ(p.Titulo, "Outside");
        EXPECT_EQ(p.SalaActual, "OUTSIDE");
        ASSERT_EQ(p.Zonas.Count(), 1);
        EXPECT_EQ(p.Zonas.Objects(0)->Ayuda, "Door");
        EXPECT_EQ(p.GetCanvas().Pixel(600, 300), kRoomBack);
        // A picture that is not one: the same.
        store.WriteRoom("OUTSIDE", "Fixed", "-", "----", {Zone{"N", 10, 10, 20, 20}});
        store.WriteText("rooms/OUTSIDE1.grf", "not a picture");
      },
      [&](auto& app, auto& b) {
        ASSERT_EQ(b.boxes.size(), 2u);
        std::string esperado;  // the picture loader's own error
        try {
          platform::Bitmap().LoadFromFile(store.Path("rooms/OUTSIDE1.grf"));
        } catch (const std::exception& e) {
          esperado = e.what();
        }
        ASSERT_FALSE(esperado.empty());
        EXPECT_EQ(b.boxes[1].text.rfind(esperado, 0), 0u) << b.boxes[1].text;
        EXPECT_EQ(Pantalla(app).Titulo, "Outside");
        store.WriteRoomPictures("OUTSIDE", kRoomBase, kRoomLit, kNewBack);
      },
      [&](auto& app, auto& b) {
        EXPECT_EQ(b.boxes.size(), 2u);
        EXPECT_EQ(Pantalla(app).Titulo, "Fixed");
        EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kNewBack);
      },
  });
}

// Files of another room, and other files, load nothing again; with the variable unset nothing
// is watched at all.
TEST_F(VigilanciaAutorTest, OtherFilesAndAnUnsetVariableReloadNothing) {
  store.WriteRoom("INSIDE", "Inside", "-", "----", {});
  store.WriteRoomPictures("INSIDE");
  for (const char* valor : {"1", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(valor ? "BRINDOCK_AUTHOR=1" : "unset");
    Variable autor("BRINDOCK_AUTHOR", valor);
    int cargas = 0;
    Ejecuta({
        [&](auto& app, auto& b) {
          EXPECT_EQ(app.idle_work.Owned(), valor != nullptr);
          cargas = Cargas(b);
          store.WriteRoomPictures("INSIDE", kRoomBase, kRoomLit, kNewBack);
          store.WriteText("rooms/INSIDE.map", "\"Inside\"\r\n-\r\n----\r\n");
          store.WriteText("misc/notes.txt", "to do");
          if (!valor) store.WriteRoomPictures("OUTSIDE", kRoomBase, kRoomLit, kNewBack);
          b.MoveMouse(600, 10);  // something to do, so that the run goes on to the next step
        },
        [&](auto& app, auto& b) {
          EXPECT_EQ(Cargas(b), cargas);
          EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kRoomBack);
          EXPECT_TRUE(b.boxes.empty());
        },
    });
    store.WriteRoomPictures("OUTSIDE");
  }
}

// The rooms folder moved away and a copy put in its place (as a version control tool or a
// copy from a backup does): saves in the copy reload the room, and the folder moved away is no
// longer watched.
TEST_F(VigilanciaAutorTest, ARoomsFolderReplacedByACopyIsWatchedInsteadOfTheOldOne) {
  Variable autor("BRINDOCK_AUTHOR", "1");
  constexpr platform::Color kViejo = platform::Rgb(5, 90, 5);
  int cargas = 0;
  Ejecuta({
      [&](auto&, auto& b) {
        cargas = Cargas(b);
        fs::rename(store.Path("rooms"), store.Path("rooms.old"));
        fs::copy(store.Path("rooms.old"), store.Path("rooms"), fs::copy_options::recursive);
      },
      [&](auto& app, auto& b) {
        // The folder replaced counts as a change of its files: loaded again, from the copy.
        EXPECT_EQ(Cargas(b), cargas + 1);
        EXPECT_TRUE(b.boxes.empty());
        cargas = Cargas(b);
        EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kRoomBack);
        store.WriteRoomPictures("OUTSIDE", kRoomBase, kRoomLit, kNewBack);
      },
      [&](auto& app, auto& b) {
        EXPECT_EQ(Cargas(b), cargas + 1);
        EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kNewBack);
        cargas = Cargas(b);
        store.WriteBmp("rooms.old/OUTSIDE.grf", 640, 480, kViejo);
        b.MoveMouse(600, 10);  // something to do, so that the run goes on to the next step
      },
      [&](auto& app, auto& b) {
        EXPECT_EQ(Cargas(b), cargas);
        EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kNewBack);
      },
  });
}

// With the inotify watch limit reached part way, one line on standard error names the folders
// left out and the limit as the reason, once however often they are made again; the folders
// watched before the limit still reload the room.
TEST_F(VigilanciaAutorTest, FoldersLeftOutByTheWatchLimitAreNamedOnceOnStandardError) {
  Variable autor("BRINDOCK_AUTHOR", "1");
  store.WriteBaseDat("Boats", {"k0;Lakewake 21;A fast boat.;1;"});
  brindock::OpcionesSesion opciones;
  opciones.vigilancia = testing_support::WatchLimit(3);  // the store, rooms/ and misc/
  int cargas = 0;
  testing::internal::CaptureStderr();
  Ejecuta({
              [&](auto&, auto& b) {
                cargas = Cargas(b);
                fs::remove_all(store.Path("database"));
                store.WriteBaseDat("Boats", {"k0;Lakewake 21;A fast boat.;1;"});
                store.WriteRoomPictures("OUTSIDE", kRoomBase, kRoomLit, kNewBack);
              },
              [&](auto& app, auto& b) {
                EXPECT_EQ(Cargas(b), cargas + 1);
                EXPECT_EQ(Pantalla(app).GetCanvas().Pixel(600, 300), kNewBack);
              },
          },
          opciones);
  const std::string errores = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errores,
            "brindock: not watched for changes, so saving there reloads nothing: database/, "
            "database/Boats/: the inotify watch limit (fs.inotify.max_user_watches) is "
            "reached\n");
}

// Which changed files count: the room's own (found without regard to case, as the store finds
// them), catalogue indexes and the misc folder's pictures.
TEST(VigilanciaAutor, WhichChangesReloadTheRoom) {
  struct Caso {
    const char* cambio;
    bool recarga;
  };
  const Caso casos[] = {
      {"rooms/OUTSIDE.map", true},
      {"rooms/outside0.GRF", true},
      {"ROOMS/Outside1.grf", true},
      {"rooms/OUTSIDE.grf", true},
      {"rooms/OUTSIDE2.grf", false},
      {"rooms/OUTSIDEX.map", false},
      {"rooms/OUTSIDE.map.tmp", false},
      {"rooms/INSIDE.map", false},
      {"rooms/door.anm", false},
      {"misc/panel0.grf", true},
      {"MISC/Poster.GRF", true},
      {"misc/notes.txt", false},
      {"misc/old/panel0.grf", false},
      {"database/boats/base.dat", true},
      {"database/boats/BASE.DAT", true},
      {"database/boats/size1/boat1.grf", false},
      {"rooms/", true},  // a watched folder made, moved or replaced
      {"database/boats/", true},
      {"base.dat", false},
      {"*", true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(brindock::VigilanciaAutor::Afecta(c.cambio, "OUTSIDE"), c.recarga) << c.cambio;
  // A pop-up is drawn over the room before it, from its room file and two pictures.
  const Caso ventana[] = {
      {"rooms/_HELP.map", true},
      {"rooms/_help0.grf", true},
      {"rooms/_HELP1.grf", true},
      {"rooms/_HELP.grf", false},
  };
  for (const Caso& c : ventana)
    EXPECT_EQ(brindock::VigilanciaAutor::Afecta(c.cambio, "_HELP"), c.recarga) << c.cambio;
}

}  // namespace
