/*
 * Runs the application's own screen and menu on a headless backend over a temporary store. The
 * constructor prepares files, backend and application; Start makes the forms once, and Open puts
 * the screen on a room and handles the pending messages. Steps queued with Then run from the
 * backend's idle hook, which is how a test acts inside a modal loop. The catalogue methods add
 * pictures whose pixels can be traced to their source.
 */
#include "support/harness.h"

#include <utility>

#include "app/entrada.h"
#include "support/patterns.h"

namespace fixture {

// The hook runs before the base class sleeps, so a test sees the screen as it stands at the start
// of the pause.
void HarnessBackend::Sleep(int ms) {
  if (on_sleep) on_sleep(ms);
  HeadlessBackend::Sleep(ms);
}

void HarnessBackend::RecordFrames() {
  record_ = true;
  keep_frames = false;
}

// A picture and its caption are stored together, so equal indexes in `frames` and `captions`
// belong to the same presentation.
void HarnessBackend::Present(platform::Form& form) {
  HeadlessBackend::Present(form);
  if (!record_ || !form.Visible()) return;  // nothing of a hidden form reaches the screen
  frames.push_back(form.BackingSurface());
  captions.push_back(form.caption);
}

Harness::Harness(Files files, platform::DisplayInfo display) {
  if (files == Files::kStandard) store.WriteStandardFiles();
  auto backend = std::make_unique<HarnessBackend>(display);
  // The application takes ownership of the backend on the next line; this plain pointer keeps the
  // derived type within reach.
  backend_ = backend.get();
  app_ = std::make_unique<platform::Application>(std::move(backend));
  app_->SetExeFolder(store.Root());
  app_->SetCurrentFolder(store.Root());
  backend_->on_idle = [this] {
    if (steps_.empty()) return;
    // One step runs per idle call. It leaves the queue before it runs, so a step that opens
    // another modal loop lets that loop go on with the next step instead of repeating this one. An
    // active form must exist by then.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step(*app_->ActiveForm());
  };
}

Harness::~Harness() = default;

void Harness::Room(const std::string& name, const std::string& title,
                   const std::vector<Zone>& zones, const std::string& buttons) {
  store.WriteRoom(name, title, "-", buttons, zones);
  store.WriteRoomPictures(name);
}

brindock::TPantalla& Harness::Start() {
  // Later calls return the same screen; the forms are made only once per harness.
  if (!screen_) {
    platform::Application& app = App();
    app.title = "Brindock";
    const brindock::Formularios formularios = brindock::CreaFormularios(app);
    screen_ = &formularios.pantalla;
    menu_ = &formularios.menu;
  }
  return *screen_;
}

brindock::TPantalla& Harness::Open(const std::string& entrada) {
  brindock::TPantalla& p = Start();
  p.Recupera();
  // The room has to be set before AbrePantalla, which is handed nothing but the screen.
  p.Entrada = entrada;
  brindock::AbrePantalla(p);
  App().ProcessMessages();
  return p;
}

void Harness::Then(std::function<void(platform::Form&)> step) {
  steps_.push_back(std::move(step));
}

brindock::TPantalla& Harness::OpenCatalogue(const std::string& catalogo) {
  using namespace catalogo;
  // The screen's set-up pictures, in the order the set-up loads them.
  EscribePatron(store, "misc/descarr1.grf", 24, 54, kTextoLuz);
  EscribePatron(store, "misc/descarr0.grf", 24, 54, kTexto);
  EscribePatron(store, "misc/arrows.grf", 40, 480, kFlechas);
  EscribePatron(store, "misc/prodarr1.grf", 49, 128, kProdLuz);
  EscribePatron(store, "misc/prodarr0.grf", 49, 128, kProd);
  EscribePatron(store, "misc/panel1.grf", 416, 112, kPanelLuz);
  EscribePatron(store, "misc/panel0.grf", 416, 112, kPanel);
  // The catalogue's own.
  EscribePatron(store, "rooms/base.grf", 640, 480, kFondo);
  EscribePatron(store, "misc/led0.grf", kMarcaAncho, kMarcaAlto, kLed0);
  EscribePatron(store, "misc/led1.grf", kMarcaAncho, kMarcaAlto, kLed1);
  EscribePatron(store, "rooms/product.grf", 640, 480, kProducto);
  std::vector<int> widths;
  // Widths cycle through 3 to 7 (cell 1 is 4 wide, cell 4 is 7, cell 5 is 3), so neighbouring
  // cells always differ and a mix-up shows in the measured text.
  for (int k = 1; k <= 98; ++k) widths.push_back(3 + k % 5);
  store.WriteStripFont("misc/carlisle.ftf", widths, 12);
  store.WriteText("database/" + catalogo + "/base.dat", "");
  // The title equals the catalogue's folder name, and AddPatternItem depends on that when it
  // builds paths from Titulo.
  store.WriteRoom("SHOP", catalogo, catalogo, "----", {});

  brindock::TPantalla& p = Open("SHOP");
  // Entering the store on a room leaves the screen in room mode; the page is drawn again as
  // a catalogue room entered from another room leaves it.
  p.DibujaCatalogo();
  return p;
}

void Harness::AddPatternItem(const std::string& clave, const std::string& nombre,
                             const std::string& descripcion) {
  using namespace catalogo;
  brindock::TPantalla& p = Screen();
  // The count is read before the item is added, so the first item gets tag 16 and the second 17.
  // Both picture sizes share the tag.
  const int tag = kArticulo0 + p.Articulos.Count();
  const std::string carpeta = "database/" + p.Titulo + "/";
  EscribePatron(store, carpeta + "size1/" + clave + ".grf", kArticuloAncho, kArticuloAlto, tag);
  EscribePatron(store, carpeta + "size2/" + clave + ".grf", kProductoAncho, kProductoAlto, tag);
  auto r = std::make_unique<brindock::TRegistro>();
  r->Nombre = nombre;
  r->Descripcion = descripcion;
  p.Articulos.Add(clave, std::move(r));
}

HarnessTest::HarnessTest() {
  // Recording starts before a room is opened, so the first presentation is kept too.
  Backend().RecordFrames();
  store.WriteRoom("OUTSIDE", "Outside", "-", "01--",
                  {Zone{"N", 100, 100, 50, 40, "Door"}, Zone{"N", 300, 200, 60, 30, "NULL"}});
  store.WriteRoomPictures("OUTSIDE");
}

brindock::TPantalla& HarnessTest::Prepare(const std::string& entrada) {
  brindock::TPantalla& p = Open(entrada);
  p.RatonActivo = false;
  return p;
}

}  // namespace fixture
