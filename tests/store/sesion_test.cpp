// What a session adds around the store, run as the program runs (EjecutaTienda on the
// headless backend): tracing, F12 screenshots, the author keys F2 and F5, and where the store
// is looked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/entrada.h"
#include "platform/base/trace.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "platform/window/screenshot.h"
#include "screen/pantalla.h"
#include "support/environment_variable.h"
#include "support/fixture_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::Zone;
using platform::Event;

using Variable = fixture::EnvironmentVariable;

// Each test gets its own store on disk with a single room, OUTSIDE, and plays the whole program
// against it through Ejecuta. A test can look at live pixels and forms only from inside a step,
// while the program runs; standard error, saved files and anything the steps copied out are
// checked after Ejecuta returns.
class SesionTest : public ::testing::Test {
 protected:
  SesionTest() {
    store.WriteStandardFiles();
    // Tests click by these rectangles: x, y, width, height. The first spans x 100 to 149 and y 100
    // to 139, so a click at 120,120 runs N; the second starts at 300,200, so 320,210 runs
    // E:nothere. Moving a zone means changing the clicks and the pixel at 100,100 read below.
    store.WriteRoom("OUTSIDE", "Outside", "-", "----",
                    {Zone{"N", 100, 100, 50, 40, "Door"}, Zone{"E:nothere", 300, 200, 60, 30}});
    store.WriteRoomPictures("OUTSIDE");
  }

  // Runs the program; each step runs when the program next waits for input, with the
  // application and backend, and may queue events. Returns the exit code.
  int Ejecuta(
      std::vector<std::function<void(platform::Application&, platform::HeadlessBackend&)>> pasos) {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    // Taken before the move further down: moving the unique_ptr hands over ownership but leaves
    // the object at the same address, so the steps can go on using b during the run. It must not
    // be used once EjecutaTienda has returned.
    platform::HeadlessBackend& b = *owned;
    size_t siguiente = 0;
    // The index goes up before the step's body runs, so if a step makes the program wait again,
    // that wait gets the next step and not the same one. When the steps are used up, the handler
    // queues nothing more.
    b.on_idle = [&] {
      if (siguiente < pasos.size()) pasos[siguiente++](platform::Application::Get(), b);
    };
    return brindock::EjecutaTienda({"ZORBALIN"}, std::move(owned),
                                   brindock::TiendaEn(store.Root()));
  }

  static void Tecla(platform::HeadlessBackend& b, platform::Key k) { b.PressKey(k); }
  static platform::Color Pixel(platform::Application& app, int x, int y) {
    return app.MainForm()->GetCanvas().Pixel(x, y);
  }

  fixture::FixtureStore store;
};

TEST_F(SesionTest, TracingNamesRoomLoadsFilesCommandsInputAndErrors) {
  std::string texto;
  {
    // Set only for this block, while texto is declared outside it so that the captured text is
    // still there to check afterwards.
    Variable trace("BRINDOCK_TRACE", "all");
    testing::internal::CaptureStderr();
    Ejecuta({[](auto&, auto& b) { b.Click(120, 120); }, [](auto&, auto& b) { b.Click(320, 210); }});
    texto = testing::internal::GetCapturedStderr();
  }
  // The channel mask is global to the process and keeps the value from the run above; without
  // reading the environment again, the later run and other tests would still trace.
  platform::trace::InitFromEnvironment();  // off again
  EXPECT_EQ(platform::trace::g_channels, 0u);
  // Each entry is looked for from the start of the text, so neither order nor repeats are checked.
  // The files line pairs the path with a backslash, as asked for, with the path found on disk. The
  // last entry is only a prefix, leaving the error's wording free.
  const std::string esperado[] = {
      "brindock trace rooms: load OUTSIDE (from -)\n",
      "brindock trace files: " + store.Root() + "rooms\\OUTSIDE.map -> " + store.Root() +
          "rooms/OUTSIDE.map\n",
      "brindock trace input: move 120 120 on Brindock\n",
      "brindock trace input: left press 120 120 on Brindock\n",
      "brindock trace input: left release 120 120 on Brindock\n",
      "brindock trace commands: N (room OUTSIDE)\n",
      "brindock trace commands: E:nothere (room OUTSIDE)\n",
      "brindock trace error: ",
  };
  for (const std::string& linea : esperado)
    EXPECT_NE(texto.find(linea), std::string::npos) << linea << "\nin:\n" << texto;

  // Unset: nothing at all.
  testing::internal::CaptureStderr();
  Ejecuta({[](auto&, auto& b) { b.Click(120, 120); }});
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("brindock trace"), std::string::npos);
}

TEST_F(SesionTest, F12SavesThePictureOfTheScreenInThePicturesFolder) {
  testing_support::TempDir fotos;
  // The folder starts empty, so exactly one file afterwards means that one key press saved one
  // picture.
  Variable pictures("XDG_PICTURES_DIR", fotos.Path().string());
  testing::internal::CaptureStderr();
  Ejecuta({[](auto&, auto& b) { Tecla(b, platform::Key::F12); }});
  const std::string texto = testing::internal::GetCapturedStderr();
  std::vector<fs::path> png;
  for (const auto& e : fs::directory_iterator(fotos.Path())) png.push_back(e.path());
  ASSERT_EQ(png.size(), 1u) << texto;
  // A result of 0 from rfind with start 0 means that the name begins with the prefix.
  EXPECT_EQ(png[0].filename().string().rfind("brindock-", 0), 0u);
  EXPECT_EQ(png[0].extension(), ".png");
  EXPECT_NE(texto.find(png[0].string()), std::string::npos) << texto;
}

TEST_F(SesionTest, AuthorKeysOutlineZonesAndReloadTheRoomOnlyWhenTurnedOn) {
  for (const bool autor : {false, true}) {
    SCOPED_TRACE(autor ? "BRINDOCK_AUTHOR=1" : "unset");
    std::unique_ptr<Variable> v;
    // Held by pointer because only the second pass sets the variable; it is destroyed at the end
    // of that pass.
    if (autor) v = std::make_unique<Variable>("BRINDOCK_AUTHOR", "1");
    // The first pass leaves the changed pictures on disk. Without writing the standard ones again,
    // the second pass would start from colour 1, 2, 3 and the check for kRoomBack would fail.
    store.WriteRoomPictures("OUTSIDE");
    std::vector<platform::Color> vistos;
    // Stays -1 if the last step never runs, so the check for 0 cannot pass by accident.
    int historial = -1;
    // A key pressed in one step takes effect before the next, so each step reads what the previous
    // key did. With the author keys on, the pixel goes fuchsia, kRoomBack, then 1, 2, 3; with them
    // off it stays kRoomBack throughout.
    Ejecuta({
        [](auto&, auto& b) { Tecla(b, platform::Key::F2); },
        [&](auto& app, auto& b) {
          vistos.push_back(Pixel(app, 100, 100));  // the zone's top-left corner
          Tecla(b, platform::Key::F2);
        },
        [&](auto& app, auto& b) {
          vistos.push_back(Pixel(app, 100, 100));
          store.WriteRoomPictures("OUTSIDE", kRoomBase, fixture::kRoomLit,
                                  platform::Rgb(1, 2, 3));  // changed on disk
          Tecla(b, platform::Key::F5);
        },
        [&](auto& app, auto&) {
          vistos.push_back(Pixel(app, 100, 100));
          // The cast is unchecked: it relies on the main form being a TPantalla.
          historial = static_cast<brindock::TPantalla*>(app.MainForm())->Historial.Count();
        },
    });
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0], autor ? platform::clFuchsia : kRoomBack);
    EXPECT_EQ(vistos[1], kRoomBack);
    EXPECT_EQ(vistos[2], autor ? platform::Rgb(1, 2, 3) : kRoomBack);
    EXPECT_EQ(historial, 0);  // reloading pushes nothing on the back-button history
  }
}

TEST(CarpetaTienda, TheProgramFolderFirstThenBrindockStoreThenTheCurrentFolder) {
  testing_support::TempDir dir;
  const fs::path d = dir.Path();
  // Only store and cwd get a rooms folder here; prog and empty exist without one, so they must not
  // count as stores.
  for (const char* f : {"prog", "store/ROOMS", "cwd/rooms", "empty"}) fs::create_directories(d / f);
  fs::create_directories(d / "progstore/rooms");
  const std::string prog = (d / "prog").string() + "/";
  const std::string progstore = (d / "progstore").string() + "/";
  const std::string store = (d / "store").string() + "/";
  const std::string cwd = (d / "cwd").string() + "/";
  const std::string empty = (d / "empty").string();
  // The variable is a borrowed pointer into the strings above, which must outlive the table; null
  // stands for an unset variable.
  struct Caso {
    std::string programa;
    const char* variable;
    std::string esperado;
  };
  const Caso casos[] = {
      {progstore, store.c_str(), progstore},  // a store beside the program wins
      {prog, store.c_str(), store},           // then BRINDOCK_STORE (rooms in any case)
      {prog, "../store", store},              // relative to the current folder
      {prog, nullptr, cwd},                   // then the current folder
      {prog, empty.c_str(), cwd},             // a variable naming no store is passed over
  };
  for (const Caso& c : casos) {
    const brindock::Tienda tienda = brindock::CarpetaTienda(c.programa, c.variable, cwd);
    EXPECT_EQ(tienda.carpeta, c.esperado)
        << c.programa << " " << (c.variable ? c.variable : "(unset)");
    EXPECT_TRUE(tienda.encontrada) << c.programa;
    EXPECT_EQ(tienda.lugares, "") << c.programa;
  }
  const brindock::Tienda ninguna = brindock::CarpetaTienda(prog, nullptr, empty);
  EXPECT_EQ(ninguna.carpeta, prog);  // none: the program's folder
  EXPECT_FALSE(ninguna.encontrada);
}

// No store anywhere: the start fails at once naming every place it looked in, not a picture
// missing from the program's folder.
TEST(CarpetaTienda, WhenNoStoreIsFoundTheStartNamesThePlacesTried) {
  testing_support::TempDir dir;
  const fs::path d = dir.Path();
  for (const char* f : {"prog", "cwd"}) fs::create_directories(d / f);
  const std::string prog = (d / "prog").string() + "/";
  // No slash at the end, unlike prog: the message and the folder found below must both show one
  // added.
  const std::string cwd = (d / "cwd").string();
  struct Caso {
    const char* variable;
    std::string nombrada;
  };
  // The relative value is resolved against the current folder, so ../nowhere from cwd is named as
  // the nowhere folder beside it.
  for (const Caso& c : {Caso{"../nowhere", "BRINDOCK_STORE " + (d / "nowhere").string() + "/"},
                        Caso{nullptr, "BRINDOCK_STORE (not set)"}}) {
    const brindock::Tienda tienda = brindock::CarpetaTienda(prog, c.variable, cwd);
    EXPECT_EQ(tienda.carpeta, prog);
    EXPECT_FALSE(tienda.encontrada);
    // The boxes outlive the backend, which goes with the application.
    struct Backend : platform::HeadlessBackend {
      // Borrowed, and used without a null check, so it must be set before the backend is handed
      // over.
      std::vector<Box>* out = nullptr;
      void MessageBox(platform::MessageKind kind, const std::string& caption,
                      const std::string& text) override {
        out->push_back({kind, caption, text});
      }
    };
    std::vector<platform::HeadlessBackend::Box> boxes;
    auto backend = std::make_unique<Backend>();
    backend->out = &boxes;
    const int code = brindock::EjecutaTienda({"ZORBALIN"}, std::move(backend), tienda);
    EXPECT_EQ(code, 1);
    // Stops here if there is no box, since the lines below read the first one; it also rules out a
    // second message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Application Error");
    EXPECT_EQ(boxes[0].text,
              "Exception EInOutError: No store found (a folder with a rooms folder): "
              "tried the program's folder " +
                  prog + ", " + c.nombrada + " and the current folder " + cwd + "/.");
  }
  // Found after all (a rooms folder made since): the start goes on as ever.
  fs::create_directories(d / "cwd/rooms");
  // The same arguments as the failing unset case now succeed, so the disk is looked at on each
  // call and no earlier answer is kept.
  const brindock::Tienda hallada = brindock::CarpetaTienda(prog, nullptr, cwd);
  EXPECT_EQ(hallada.carpeta, cwd + "/");
  EXPECT_TRUE(hallada.encontrada);
}

}  // namespace
