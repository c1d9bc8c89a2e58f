#pragma once
// The headless harness of the in-process tests: a fixture store, an application on the
// headless backend whose program folder and current folder are the store's folder, and the
// store's screen and game menu made and opened as the entry routine makes and opens them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"
#include "support/fixture_store.h"

namespace fixture {

// The headless backend, also calling a test's hook at every Sleep (to look at the screen
// between the steps of a blink, for example) and, when asked, keeping a copy of every frame
// of a visible form with its caption.
class HarnessBackend : public platform::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;

  std::function<void(int ms)> on_sleep;
  void Sleep(int ms) override;

  // Turns the copies below on (the backend's own copies, which keep hidden forms' frames too,
  // are turned off).
  void RecordFrames();
  std::vector<platform::Surface> frames;
  std::vector<std::string> captions;  // the caption of the form of each frame
  void Present(platform::Form& form) override;

 private:
  bool record_ = false;
};

class Harness {
 public:
  // What the store holds at the start: the standard files (see
  // FixtureStore::WriteStandardFiles) or nothing.
  enum class Files { kStandard, kNone };

  explicit Harness(Files files = Files::kStandard, platform::DisplayInfo display = {});
  explicit Harness(platform::DisplayInfo display) : Harness(Files::kStandard, display) {}
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  FixtureStore store;

  // Writes an ordinary (or pop-up, "_" name) room with its three pictures.
  void Room(const std::string& name, const std::string& title, const std::vector<Zone>& zones,
            const std::string& buttons = "----");

  // The application, its program folder and current folder the store's folder.
  platform::Application& App() { return *app_; }
  HarnessBackend& Backend() { return *backend_; }

  // Starts the application (once) with the screen and the game menu, as the entry routine
  // makes them, and returns the screen.
  brindock::TPantalla& Start();
  // Start, then as the program opens the screen: the selections read back, the screen
  // prepared on the room `entrada`, shown and painted once, and the pending messages (the
  // paint that showing asked for) handled. Errors propagate.
  brindock::TPantalla& Open(const std::string& entrada);

  brindock::TPantalla& Screen() { return *screen_; }
  brindock::TMenuJuego& Menu() { return *menu_; }
  // A pixel of the screen's canvas.
  platform::Color Pixel(int x, int y) const { return screen_->GetCanvas().Pixel(x, y); }

  // A scripted step for a modal loop: run with the active form the next time a loop finds no
  // event. A step that queues nothing lets the loop get a close request.
  void Then(std::function<void(platform::Form&)> step);
  size_t PendingSteps() const { return steps_.size(); }

  // A catalogue page whose pictures tell where each pixel came from (see patterns.h): the
  // pattern pictures are written as the store's files, a room of that title naming the
  // catalogue `catalogo` (with an empty base.dat) is written, and the screen is opened on it
  // and left on its catalogue page. Items are added with AddPatternItem.
  brindock::TPantalla& OpenCatalogue(const std::string& catalogo);
  // Adds an item to the open catalogue, with its size1 and size2 pattern pictures (tag
  // kArticulo0 + its number).
  void AddPatternItem(const std::string& clave, const std::string& nombre,
                      const std::string& descripcion = "A description.");

 private:
  HarnessBackend* backend_ = nullptr;  // owned by the application
  std::unique_ptr<platform::Application> app_;
  brindock::TPantalla* screen_ = nullptr;
  brindock::TMenuJuego* menu_ = nullptr;
  std::deque<std::function<void(platform::Form&)>> steps_;
};

// The harness as a test fixture, over the standard store plus the room "OUTSIDE" (title
// "Outside", panel buttons "01--") with two zones: A at (100, 100) 50 x 40, hint "Door",
// command "N"; B at (300, 200) 60 x 30, no hint, command "N". Every presented frame is kept.
class HarnessTest : public ::testing::Test, public Harness {
 protected:
  HarnessTest();

  // Open, with pointer tracking off until a test turns it on, so that set-up moves light
  // nothing. Tests that need other rooms write them first.
  brindock::TPantalla& Prepare(const std::string& entrada = "OUTSIDE");
};

}  // namespace fixture
