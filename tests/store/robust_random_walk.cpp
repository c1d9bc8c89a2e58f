// A long seeded random walk through the sample store, run in-process from the program entry
// on the headless backend: pointer moves, left clicks and right clicks at random places, with
// every dialog answered by random clicks inside it or a close request. A run that ends (the
// game takes over, the store is left) is followed by a new one. After every event the screen
// must hold together: the room history stays bounded, a lit zone shows its lit picture, no
// error box appears and nothing escapes the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "platform/forms.h"
#include "platform/headless/headless_backend.h"
#include "robust_walk_checks.h"
#include "screen/pantalla.h"
#include "storegen/storegen.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using brindock::TPantalla;
using brindock::TZona;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROBUST_WALK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ROBUST_WALK_SANITIZED 1
#endif

// Events in the whole walk; BRINDOCK_WALK_EVENTS overrides it.
int WalkEvents() {
  if (const char* env = std::getenv("BRINDOCK_WALK_EVENTS")) return std::max(1, std::atoi(env));
#ifdef ROBUST_WALK_SANITIZED
  return 400;
#else
  return 1200;
#endif
}

// The headless backend, keeping track of which forms are alive and shown.
class WalkBackend : public platform::HeadlessBackend {
 public:
  // Message boxes are also copied to `shown`, which outlives the backend (the entry owns it).
  explicit WalkBackend(std::vector<std::string>& shown) : shown_(shown) {}
  void MessageBox(platform::MessageKind kind, const std::string& caption,
                  const std::string& text) override {
    HeadlessBackend::MessageBox(kind, caption, text);
    shown_.push_back("[" + caption + "] " + text);
  }
  void FormShown(platform::Form& form) override {
    HeadlessBackend::FormShown(form);
    live_.insert(&form);
  }
  void FormDestroyed(platform::Form& form) override {
    live_.erase(&form);
    HeadlessBackend::FormDestroyed(form);
  }

  TPantalla* Screen() const {
    for (platform::Form* f : live_)
      if (auto* p = dynamic_cast<TPantalla*>(f)) return p;
    return nullptr;
  }
  // The form the next event goes to: a visible modal dialog, else the screen.
  platform::Form* Target() const {
    for (platform::Form* f : live_)
      if (f->Visible() && f->InModalLoop()) return f;
    TPantalla* s = Screen();
    return s && s->Visible() ? s : nullptr;
  }

 private:
  std::vector<std::string>& shown_;
  std::set<platform::Form*> live_;
};

class Walker {
 public:
  Walker(WalkBackend& backend, std::mt19937& rng, int& budget)
      : backend_(backend), rng_(rng), budget_(budget) {}

  void Step() {
    Check();
    if (budget_ <= 0) return;  // nothing queued: the backend closes the active form
    --budget_;
    platform::Form* target = backend_.Target();
    if (std::getenv("BRINDOCK_WALK_TRACE") && backend_.Screen())
      std::printf("%s %d %s\n", backend_.Screen()->SalaActual.c_str(), backend_.Screen()->Modo,
                  target == backend_.Screen() ? "screen" : "dialog");
    const int w = target ? std::max(1, target->ClientWidth()) : 640;
    const int h = target ? std::max(1, target->ClientHeight()) : 480;
    std::uniform_int_distribution<int> xs(0, w - 1), ys(0, h - 1), pick(0, 99);
    const int x = xs(rng_), y = ys(rng_), what = pick(rng_);
    const bool dialog = target && !dynamic_cast<TPantalla*>(target);
    if (dialog) {
      if (what < 15)
        backend_.RequestClose();
      else
        backend_.Click(x, y);
      return;
    }
    // Half the time aim inside one of the room's zones, so the walk really moves on.
    int px = x, py = y;
    TPantalla* s = backend_.Screen();
    if (s && s->Zonas.Count() > 0 && pick(rng_) < 50) {
      const TZona& z =
          *s->Zonas.Objects(std::uniform_int_distribution<int>(0, s->Zonas.Count() - 1)(rng_));
      px = std::clamp(std::uniform_int_distribution<int>(z.X1, std::max(z.X1, z.X2))(rng_), 0,
                      w - 1);
      py = std::clamp(std::uniform_int_distribution<int>(z.Y1, std::max(z.Y1, z.Y2))(rng_), 0,
                      h - 1);
    }
    // Catalogue pages have no zones; now and then take their back button (bottom left).
    if (s && (s->Modo == brindock::mdCatalogo || s->Modo == brindock::mdProducto) &&
        pick(rng_) < 15) {
      px = std::uniform_int_distribution<int>(15, 45)(rng_);
      py = std::uniform_int_distribution<int>(452, 468)(rng_);
    }
    if (what < 45) {
      backend_.MoveMouse(px, py);
      return;
    }
    // A click comes after the pointer has been there, as a person's would.
    backend_.MoveMouse(px, py);
    if (what < 90)
      backend_.Click(px, py);
    else
      backend_.RightClick(px, py);
  }

  bool failed = false;
  robust_walk::Seen seen;
  size_t boxes_reported = 0;  // message boxes already reported as failures

 private:
  void Check() {
    if (failed) return;
    TPantalla* s = backend_.Screen();
    const std::vector<std::string> problems =
        robust_walk::CheckStore(backend_.boxes, s, s && backend_.Target() != s, seen);
    if (problems.empty()) return;
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    boxes_reported = backend_.boxes.size();
    failed = true;
    budget_ = 0;
  }

  WalkBackend& backend_;
  std::mt19937& rng_;
  int& budget_;
};

TEST(RobustRandomWalk, ThousandsOfRandomEventsKeepTheStoreWhole) {
  testing_support::TempDir dir;
  storegen::GenerateSampleStore(dir.Path().string());
  std::mt19937 rng(20261215);
  int budget = WalkEvents();
  int runs = 0;
  bool failed = false;
  std::vector<std::string> shown;  // every message box of every run
  std::set<std::string> rooms;
  int pixel_checks = 0;
  while (budget > 0 && !failed && runs < 10000) {
    ++runs;
    auto owned = std::make_unique<WalkBackend>(shown);
    WalkBackend& backend = *owned;
    Walker walker(backend, rng, budget);
    backend.on_idle = [&walker] { walker.Step(); };
    // Mostly the ordinary entry; now and then straight into the game menu.
    std::vector<std::string> args{brindock::PalabraClave()};
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) args.push_back("MENUGAME");
    int code = 0;
    try {
      code = brindock::EjecutaTienda(args, std::move(owned), dir.Path().string() + "/");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped the entry: " << e.what();
      failed = true;
    }
    failed = failed || walker.failed;
    rooms.insert(walker.seen.rooms.begin(), walker.seen.rooms.end());
    pixel_checks += walker.seen.pixel_checks;
    // Boxes shown while the run was closing down are seen only here.
    for (size_t i = walker.boxes_reported; i < shown.size(); ++i)
      ADD_FAILURE() << "unexpected message box " << shown[i];
    failed = failed || !shown.empty();
    shown.clear();
    SCOPED_TRACE("run " + std::to_string(runs));
    // The exit code names the way the store was left; an error exit never happens here.
    EXPECT_NE(code, -1);
  }
  // The walk went somewhere: several rooms, and lit zones were really compared.
  EXPECT_GE(rooms.size(), 4u);
  EXPECT_GT(pixel_checks, 0);
  std::printf("random walk: %d events, %d runs, %zu rooms, %d lit-zone checks\n", WalkEvents(),
              runs, rooms.size(), pixel_checks);
}

}  // namespace
