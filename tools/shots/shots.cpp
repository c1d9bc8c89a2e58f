// brindock-shots STORE OUTDIR: renders every room (unlit and with its first zone under the
// pointer), every catalogue page and product page, both question dialogs, the web-page
// dialog and the game menu of a store on the headless backend, as BMP files in OUTDIR.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "dialogs/question.h"
#include "dialogs/web.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"

namespace {

namespace fs = std::filesystem;

// Sets the screen up once in the constructor and then reuses it for every room, saving a BMP file
// after each state it puts the screen in. The application owns the backend, and backend_ is only a
// way to move the pointer. Nothing is caught here, so the first failure ends the run in main.
class Shots {
 public:
  Shots(const fs::path& store, fs::path out) : out_(std::move(out)) {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend_ = backend.get();
    backend_->keep_frames = false;
    app_ = std::make_unique<platform::Application>(std::move(backend));
    app_->title = "Brindock";
    // The absolute path is worked out before current_path changes the folder, as a relative store
    // would resolve differently afterwards.
    app_->SetExeFolder(fs::absolute(store).string() + "/");
    // Font files, strip fonts and the question dialog's pictures are found from here.
    fs::current_path(store);
    screen_ = &app_->CreateForm<brindock::TPantalla>();
    menu_ = &app_->CreateForm<brindock::TMenuJuego>();
    screen_->MenuJuego = menu_;
    screen_->Recupera();  // the saved choices, or their defaults
    // The entry room has to be set before PreparaEntrada is called.
    screen_->Entrada = "OUTSIDE";
    screen_->PreparaEntrada();
    screen_->Show();
    screen_->RatonActivo = true;
    screen_->FormPaint();
    app_->ProcessMessages();
  }

  void Save(platform::Form& form, const std::string& name) {
    // The frame's width and height are used for the bitmap before its pixels are moved into it.
    platform::Surface frame = form.ComposeFrame();
    platform::Bitmap b(frame.width, frame.height);
    b.GetSurface().pixels = std::move(frame.pixels);
    b.SaveToFile((out_ / (name + ".bmp")).string());
    std::printf("%s\n", name.c_str());
  }

  void Room(const std::string& name) {
    // A pop-up is opened from a room whose panel has slid out, as its zone commands do.
    if (name[0] == '_') screen_->EscondePanel();
    screen_->CargaSala(name);
    app_->ProcessMessages();
    // The mode is known only once the room is loaded. A catalogue room gets pages and products and
    // no hover shot.
    if (screen_->Modo == brindock::mdCatalogo) {
      Catalogue(name);
      return;
    }
    Save(*screen_, "room-" + name);
    if (screen_->Zonas.Empty()) return;
    const brindock::TZona& z = *screen_->Zonas.Objects(0);
    int x = (z.X1 + z.X2) / 2, y = (z.Y1 + z.Y2) / 2;
    // Over the panel's corner the pointer is raised to row 360, but not above the zone's own top.
    // A zone from row 300 to 460 has its middle at 380, which becomes 360.
    if (screen_->Modo != brindock::mdVentana && x <= 415 && y >= 368) y = std::max(z.Y1, 360);
    backend_->MoveMouse(x, y);
    app_->ProcessMessages();
    Save(*screen_, "room-" + name + "-hover");
    // Moves the pointer off the zone's middle before the next room is loaded.
    backend_->MoveMouse(639, 0);
    app_->ProcessMessages();
  }

  void Catalogue(const std::string& name) {
    const int count = screen_->Articulos.Count();
    // Steps by four articles, so five articles give pages 1 and 2. An empty catalogue still gives
    // page 1, since the first pass does not depend on count.
    for (int first = 0; first == 0 || first < count; first += 4) {
      screen_->PrimerArticulo = first;
      screen_->DibujaCatalogo();
      Save(*screen_, "catalogue-" + name + "-page" + std::to_string(first / 4 + 1));
    }
    for (int i = 0; i < count; ++i) {
      screen_->ArticuloActual = i;
      screen_->DibujaProducto();
      Save(*screen_, "product-" + name + "-" + screen_->Articulos.Strings(i));
    }
  }

  void Dialogs() {
    // Draws the same dialog in both styles, each pass with a new form and the three lines that go
    // with that style.
    for (bool b : {false, true}) {
      auto d = platform::MakeForm<brindock::TDialogo>();
      d->Ruta = screen_->Ruta;
      d->EstiloB = b;
      d->Linea1 = b ? "No options are available." : "If you go to a web page,";
      d->Linea2 = b ? "Check Morvanes' webpage for info." : "Zorbalin will be closed.";
      d->Linea3 = b ? "Do you want to check now?" : "Do you want to continue?";
      d->FormPaint();
      d->FormMouseMove(0, 100, 80);
      Save(*d, b ? "dialog-question-b" : "dialog-question");
    }
    auto w = platform::MakeForm<brindock::TWebForm>();
    w->Ruta = screen_->Ruta;
    w->FormPaint();
    Save(*w, "dialog-web");
    // The same form is used again, so the second shot differs from the first only by what the
    // pointer changes.
    w->FormMouseMove(0, 220, 140);
    Save(*w, "dialog-web-hover");
    menu_->FormPaint();
    Save(*menu_, "game-menu");
  }

 private:
  fs::path out_;
  platform::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<platform::Application> app_;
  brindock::TPantalla* screen_ = nullptr;
  brindock::TMenuJuego* menu_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: brindock-shots STORE OUTDIR\n");
    return 2;
  }
  try {
    // Resolved before Shots is constructed, since that changes the current folder. Save then joins
    // file names to an absolute path.
    fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    std::vector<std::string> rooms;
    // Each file ending in exactly ".map" gives a room named by its stem, so "HALL.map" gives
    // "HALL". A rooms folder that cannot be opened throws, and the run ends with status 1.
    for (const auto& e : fs::directory_iterator(fs::path(argv[1]) / "rooms"))
      if (e.path().extension() == ".map") rooms.push_back(e.path().stem().string());
    // A directory is listed in no fixed order, so sorting makes the order of rooms repeatable.
    std::sort(rooms.begin(), rooms.end());
    Shots shots(argv[1], out);
    for (const std::string& r : rooms) shots.Room(r);
    shots.Dialogs();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock-shots: %s\n", e.what());
    return 1;
  }
  return 0;
}
