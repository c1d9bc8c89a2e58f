#pragma once
// A small store with a running headless application for the tests of the dialogs, the zone
// commands and the clicks: the store's files, the screen and the game menu made as the entry
// routine makes them, and scripted answers for modal loops.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"
#include "support/fixture_store.h"

namespace dialogs_test {

// The headless backend, also calling a test's hook at every Sleep (to look at the screen
// between the steps of a blink, for example).
class EspiaBackend : public platform::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::function<void(int ms)> on_sleep;
  void Sleep(int ms) override {
    if (on_sleep) on_sleep(ms);
    HeadlessBackend::Sleep(ms);
  }
};

// Zone colours: every room of these tests is blue unlit, yellow lit and green behind.
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;

class Tienda {
 public:
  // The standard files of a store; rooms are written by the test.
  explicit Tienda(platform::DisplayInfo display = {});
  ~Tienda();
  Tienda(const Tienda&) = delete;
  Tienda& operator=(const Tienda&) = delete;

  fixture::FixtureStore store;

  // Writes an ordinary (or pop-up, "_" name) room with its three pictures.
  void Sala(const std::string& nombre, const std::string& titulo,
            const std::vector<fixture::Zone>& zonas, const std::string& botones = "----");

  // Starts the application (program folder and current folder: the store) with the screen
  // and the game menu, as the entry routine makes them.
  void Arranca();
  // Arranca, then prepares the screen on the room `entrada`, shows it and paints it once.
  void Abre(const std::string& entrada);

  platform::Application& App() { return run_->App(); }
  EspiaBackend& B() { return *backend_; }
  brindock::TPantalla& P() { return *pantalla_; }
  brindock::TMenuJuego& Menu() { return *menu_; }

  // A scripted step for a modal loop: run with the active form the next time a loop finds no
  // event. A step that queues nothing lets the loop get a close request.
  void Luego(std::function<void(platform::Form&)> paso);
  size_t PasosPendientes() const { return pasos_.size(); }

  // A pixel of the screen's canvas.
  platform::Color Pixel(int x, int y) { return pantalla_->GetCanvas().Pixel(x, y); }

 private:
  platform::DisplayInfo display_;
  EspiaBackend* backend_ = nullptr;
  std::unique_ptr<fixture::HeadlessRun> run_;  // the application, on the store's folders
  brindock::TPantalla* pantalla_ = nullptr;
  brindock::TMenuJuego* menu_ = nullptr;
  std::deque<std::function<void(platform::Form&)>> pasos_;
};

// Writes a tiny uncompressed AVI clip (24-bit frames of one colour) of the given size.
void EscribeClip(const std::string& ruta_nativa, int ancho, int alto, int fotogramas,
                 platform::Color color);

}  // namespace dialogs_test
