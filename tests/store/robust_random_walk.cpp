// A long seeded random walk, run in-process from the program entry on the headless backend,
// over the sample store and over a fixture store that holds every zone command: pointer moves,
// left clicks and right clicks, aimed now and then at what can be hit (zones, panel buttons,
// catalogue items and arrows, the question dialog's yes and no, the web-page choices, the game
// menu's controls), typing into the name box and close requests. A run that ends (the game
// takes over, the store is left) is followed by a new one. After every event the screen must
// hold together (robust_walk_checks.h); the heap in use stays flat across the walk.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "dialogs/menu.h"
#include "dialogs/question.h"
#include "dialogs/web.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/forms.h"
#include "robust_walk_checks.h"
#include "screen/pantalla.h"
#include "storegen/storegen.h"
#include "support/avi_clip.h"
#include "support/fixture_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using brindock::TPantalla;
using brindock::TZona;
using fixture::Zone;
using platform::Rect;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ROBUST_WALK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ROBUST_WALK_SANITIZED 1
#endif

// Events of the whole walk, over both stores; BRINDOCK_WALK_EVENTS overrides it. The sanitized
// builds run each event many times slower and walk a fifth of it.
int WalkEvents() {
  if (const char* env = std::getenv("BRINDOCK_WALK_EVENTS")) return std::max(2, std::atoi(env));
#ifdef ROBUST_WALK_SANITIZED
  return 20000;
#else
  return 100000;
#endif
}

// What can be hit, in screen coordinates (right and bottom inclusive, as the hit tests are).
constexpr Rect kBotonesPanel[] = {{10, 438, 64, 481}, {69, 438, 123, 481}, {128, 438, 182, 481}};
constexpr Rect kPaginas[] = {{266, 133, 396, 233}, {436, 163, 566, 263}, {266, 273, 396, 373},
                             {436, 303, 566, 403}, {595, 86, 639, 152},  {595, 421, 639, 479},
                             {10, 438, 64, 479},   {69, 438, 123, 479},  {128, 438, 182, 479}};
constexpr Rect kProducto[] = {{589, 165, 638, 229}, {589, 230, 638, 294}, {526, 360, 550, 387},
                              {526, 388, 550, 414}, {10, 438, 64, 479},   {69, 438, 123, 479},
                              {128, 438, 182, 479}};
constexpr Rect kSiNo[] = {{79, 65, 141, 95}, {159, 65, 221, 95}};
constexpr Rect kOpcionesWeb[] = {{13, 7, 153, 96},    {155, 7, 295, 96},    {298, 7, 438, 96},
                                 {154, 98, 294, 187}, {155, 188, 295, 277}, {298, 188, 438, 277}};

// The headless backend, keeping track of which forms are alive and shown. It keeps no frames
// and forgets its records of sounds, sleeps and clips as the walk goes, so that the heap in use
// is the store's own.
class WalkBackend : public platform::HeadlessBackend {
 public:
  // Message boxes are also copied to `shown`, which outlives the backend (the entry owns it).
  explicit WalkBackend(std::vector<std::string>& shown) : shown_(shown) {
    keep_frames = false;
    record_cursors = false;
  }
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
  void ForgetRecords() {
    sounds.clear();
    sleeps.clear();
    clips.clear();
    shown_forms.clear();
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

// What the walk did and saw over all its runs.
struct Totals {
  int events = 0;
  int runs = 0;
  std::set<std::string> rooms;
  int pixel_checks = 0;
  std::set<int> modes;            // screen modes seen with no dialog up
  std::set<std::string> dialogs;  // captions of the dialogs that took events
  std::set<int> exit_codes;
  std::vector<size_t> heap;  // bytes in use at each checkpoint
};

class Walker {
 public:
  Walker(WalkBackend& backend, std::mt19937& rng, int& budget, Totals& totals)
      : backend_(backend), rng_(rng), budget_(budget), totals_(totals) {}

  void Step() {
    Check();
    if (budget_ <= 0) return;  // nothing queued: the backend closes the active form
    --budget_;
    ++totals_.events;
    if (totals_.events % 1000 == 0) backend_.ForgetRecords();
    if (totals_.events % kCheckpoint == 0) {
      totals_.heap.push_back(mallinfo2().uordblks);
    }
    platform::Form* target = backend_.Target();
    if (!target) return;
    if (std::getenv("BRINDOCK_WALK_TRACE") && backend_.Screen())
      std::printf("%s %d %s\n", backend_.Screen()->SalaActual.c_str(), backend_.Screen()->Modo,
                  target->caption.c_str());
    if (auto* s = dynamic_cast<TPantalla*>(target)) {
      totals_.modes.insert(s->Modo);
      OnScreen(*s);
    } else {
      totals_.dialogs.insert(target->caption);
      OnDialog(*target);
    }
  }

  bool failed = false;
  robust_walk::Seen seen;
  size_t boxes_reported = 0;  // message boxes already reported as failures
  static constexpr int kCheckpoint = 2000;

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  void PointIn(const Rect& r, int w, int h, int& x, int& y) {
    x = std::clamp(Pick(r.left, std::max(r.left, r.right)), 0, w - 1);
    y = std::clamp(Pick(r.top, std::max(r.top, r.bottom)), 0, h - 1);
  }
  // A move there, then, a third of the time, a left click (a press and release) or a right
  // click: a hand moves the pointer more often than it clicks.
  void Act(int x, int y) {
    const int what = Pick(0, 99);
    backend_.MoveMouse(x, y);
    if (what < 64) return;
    if (what < 92)
      backend_.Click(x, y);
    else
      backend_.RightClick(x, y);
  }

  void OnScreen(TPantalla& s) {
    const int w = std::max(1, s.ClientWidth()), h = std::max(1, s.ClientHeight());
    int x = Pick(0, w - 1), y = Pick(0, h - 1);
    const int aim = Pick(0, 99);
    if (s.Modo == brindock::mdCatalogo && aim < 60) {
      PointIn(kPaginas[Pick(0, std::size(kPaginas) - 1)], w, h, x, y);
    } else if (s.Modo == brindock::mdProducto && aim < 60) {
      PointIn(kProducto[Pick(0, std::size(kProducto) - 1)], w, h, x, y);
    } else if (s.Zonas.Count() > 0 && aim < 55) {
      // Into one of the room's zones, so the walk really moves on.
      const TZona& z = *s.Zonas.Objects(Pick(0, s.Zonas.Count() - 1));
      PointIn(Rect{z.X1, z.Y1, z.X2, z.Y2}, w, h, x, y);
    } else if (aim < 65) {
      PointIn(kBotonesPanel[Pick(0, std::size(kBotonesPanel) - 1)], w, h, x, y);
    }
    Act(x, y);
  }

  void OnDialog(platform::Form& d) {
    const int w = std::max(1, d.ClientWidth()), h = std::max(1, d.ClientHeight());
    int x = Pick(0, w - 1), y = Pick(0, h - 1);
    const int aim = Pick(0, 99);
    if (aim < 8) {
      backend_.RequestClose();
      return;
    }
    if (dynamic_cast<brindock::TDialogo*>(&d) && aim < 70) {
      PointIn(kSiNo[Pick(0, 1)], w, h, x, y);  // yes or no, as often as each other
    } else if (dynamic_cast<brindock::TWebForm*>(&d) && aim < 60) {
      PointIn(kOpcionesWeb[Pick(0, std::size(kOpcionesWeb) - 1)], w, h, x, y);
    } else if (dynamic_cast<brindock::TMenuJuego*>(&d)) {
      if (aim < 25) {
        // Typing into the name box: letters, now and then a backspace or a caret key.
        const int k = Pick(0, 9);
        if (k == 0)
          backend_.PressKey(char(8));
        else if (k == 1)
          backend_.PressKey(k % 2 ? platform::Key::Left : platform::Key::End);
        else
          backend_.PressKey(static_cast<char>(Pick('a', 'z')));
        return;
      }
      if (aim < 75 && !d.Controls().empty()) {
        const platform::Control* c = d.Controls()[Pick(0, d.Controls().size() - 1)];
        const Rect& b = c->Bounds();
        PointIn(Rect{b.left, b.top, b.right - 1, b.bottom - 1}, w, h, x, y);
      }
    }
    // Dialogs take left clicks; a move alone lights what is under the pointer.
    backend_.MoveMouse(x, y);
    if (Pick(0, 99) < 65) backend_.Click(x, y);
  }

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
  Totals& totals_;
};

// Walks the store in `folder` (with a trailing '/') for `events` events.
Totals Walk(const std::string& folder, int events, unsigned seed) {
  std::mt19937 rng(seed);
  int budget = events;
  Totals totals;
  bool failed = false;
  std::vector<std::string> shown;  // every message box of every run
  while (budget > 0 && !failed && totals.runs < 100000) {
    ++totals.runs;
    auto owned = std::make_unique<WalkBackend>(shown);
    WalkBackend& backend = *owned;
    Walker walker(backend, rng, budget, totals);
    backend.on_idle = [&walker] { walker.Step(); };
    // Mostly the ordinary entry; now and then straight into the game menu.
    std::vector<std::string> args{brindock::PalabraClave()};
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) args.push_back("MENUGAME");
    int code = 0;
    try {
      code = brindock::EjecutaTienda(args, std::move(owned), brindock::TiendaEn(folder));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped the entry: " << e.what();
      failed = true;
    }
    failed = failed || walker.failed;
    totals.rooms.insert(walker.seen.rooms.begin(), walker.seen.rooms.end());
    totals.pixel_checks += walker.seen.pixel_checks;
    totals.exit_codes.insert(code);
    // Boxes shown while the run was closing down are seen only here.
    for (size_t i = walker.boxes_reported; i < shown.size(); ++i)
      ADD_FAILURE() << "unexpected message box " << shown[i];
    failed = failed || !shown.empty();
    shown.clear();
    SCOPED_TRACE("run " + std::to_string(totals.runs));
    // The exit code names the way the store was left; an error exit never happens here.
    EXPECT_NE(code, -1);
    EXPECT_NE(code, 1);
  }
  return totals;
}

// The heap in use at the checkpoints of the last third of the walk stays within a few MiB of
// its highest in the first third (after the first checkpoint, which pays for the caches).
void ExpectFlatHeap(const Totals& t) {
#ifdef ROBUST_WALK_SANITIZED
  // The sanitizer's allocator does not report through mallinfo2; its leak check runs instead.
  (void)t;
#else
  if (t.heap.size() < 6) return;
  const size_t third = t.heap.size() / 3;
  const size_t early = *std::max_element(t.heap.begin() + 1, t.heap.begin() + third + 1);
  const size_t late = *std::max_element(t.heap.end() - third, t.heap.end());
  constexpr size_t kSlack = 8u << 20;
  EXPECT_LE(late, early + kSlack) << "heap in use grew from " << early << " to " << late
                                  << " bytes";
#endif
}

void Report(const char* name, const Totals& t, double seconds) {
  std::printf(
      "random walk (%s): %d events, %d runs, %zu rooms, %zu modes, %zu dialogs, %zu exit "
      "codes, %d lit-zone checks, heap %.1f to %.1f MiB, %.1f s\n",
      name, t.events, t.runs, t.rooms.size(), t.modes.size(), t.dialogs.size(), t.exit_codes.size(),
      t.pixel_checks,
      t.heap.empty() ? 0.0 : *std::min_element(t.heap.begin(), t.heap.end()) / 1048576.0,
      t.heap.empty() ? 0.0 : *std::max_element(t.heap.begin(), t.heap.end()) / 1048576.0, seconds);
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(RobustRandomWalk, TheSampleStoreStaysWholeUnderRandomEvents) {
  const auto start = std::chrono::steady_clock::now();
  testing_support::TempDir dir;
  storegen::GenerateSampleStore(dir.Path().string());
  const Totals t = Walk(dir.Path().string() + "/", WalkEvents() * 3 / 5, 20261215);
  Report("sample store", t, Since(start));
  // The walk went everywhere: rooms, catalogue and product pages, pictures and dialogs.
  EXPECT_GE(t.rooms.size(), 6u);
  EXPECT_GE(t.modes.size(), 4u);
  EXPECT_GE(t.dialogs.size(), 2u);
  EXPECT_GT(t.pixel_checks, 0);
  ExpectFlatHeap(t);
}

// Every zone command, a pop-up room, two catalogues with several pages and overlapping zones.
void WriteCommandStore(const fixture::FixtureStore& store) {
  store.WriteStandardFiles();
  fixture::WriteClip(store.Path("rooms/clip.anm"), 16, 16, 3, platform::Rgb(9, 9, 9));
  store.WriteBmp("misc/poster.grf", 640, 480, platform::Rgb(200, 100, 50));
  store.WriteRoom(
      "OUTSIDE", "Outside", "-", "01--",
      {Zone{"O:clip:INSIDE", 20, 20, 80, 60, "In"}, Zone{"T:NULL:BOATS", 120, 20, 80, 60, "Boats"},
       Zone{"V:clip", 220, 20, 80, 60}, Zone{"E:poster", 320, 20, 80, 60, "Poster"},
       Zone{"S:F:E:M2", 420, 20, 80, 60, "Mark E"}, Zone{"S:E:F:K1", 520, 20, 80, 60, "Mark F"},
       Zone{"P", 20, 150, 80, 60, "Web"}, Zone{"Q", 120, 150, 80, 60, "Exit"},
       Zone{"W", 220, 150, 80, 60, "Menu"}, Zone{"X", 320, 150, 80, 60, "Play"},
       Zone{"O:NULL:_POP", 420, 150, 80, 60, "Pop"}, Zone{"N", 60, 40, 200, 100, "Overlap"},
       Zone{"T:clip:BOARDS", 520, 150, 80, 60, "Boards"}});
  store.WriteRoomPictures("OUTSIDE");
  store.WriteRoom(
      "INSIDE", "Inside", "-", "012-",
      {Zone{"O:NULL:OUTSIDE", 20, 20, 100, 100, "Out"},
       Zone{"O:NULL:INSIDE", 200, 20, 100, 100, "Again"}, Zone{"W", 380, 20, 100, 100, "Menu"}},
      "");
  store.WriteRoomPictures("INSIDE", platform::Rgb(0, 0, 128), platform::Rgb(255, 128, 0));
  // The game menu's entry opens the store on GAME.
  store.WriteRoom("GAME", "Game", "-", "0---",
                  {Zone{"O:NULL:OUTSIDE", 20, 20, 100, 100, "Out"}, Zone{"X", 300, 300, 50, 50}});
  store.WriteRoomPictures("GAME");
  store.WriteRoom("_POP", "Pop", "-", "----",
                  {Zone{"O:NULL:INSIDE", 100, 100, 200, 150, "Inside"},
                   Zone{"T:NULL:BOATS", 350, 100, 200, 150, "Boats"}});
  store.WriteRoomPictures("_POP");
  const struct {
    const char* room;
    const char* catalogue;
    int items;
  } catalogues[] = {{"BOATS", "Boats", 6}, {"BOARDS", "Wakeboard", 11}};
  for (const auto& c : catalogues) {
    std::vector<std::string> lines;
    for (int i = 0; i < c.items; ++i) {
      const std::string key = "k" + std::to_string(i);
      lines.push_back(key + ";Item " + std::to_string(i) +
                      ";A description that runs over several lines of the product page's "
                      "memo, so that its arrows have something to scroll, and then some more "
                      "words to be sure of it, line after line after line.;" +
                      std::to_string(i) + ";");
      store.WriteItemPictures(c.catalogue, key, platform::Rgb(10, 10, 10 * i),
                              platform::Rgb(20, 20, 10 * i));
    }
    store.WriteBaseDat(c.catalogue, lines);
    store.WriteRoom(c.room, c.catalogue, c.catalogue, "----", {});
  }
}

TEST(RobustRandomWalk, AStoreOfEveryCommandStaysWholeUnderRandomEvents) {
  const auto start = std::chrono::steady_clock::now();
  fixture::FixtureStore store;
  WriteCommandStore(store);
  const Totals t = Walk(store.Root(), WalkEvents() - WalkEvents() * 3 / 5, 17);
  Report("every command", t, Since(start));
  EXPECT_GE(t.rooms.size(), 5u);
  EXPECT_GE(t.modes.size(), 5u);  // a picture, rooms, pages, products, the pop-up
  EXPECT_GE(t.dialogs.size(), 3u);
  // Left (exit question answered yes), a web page (command P answered yes), the game.
  EXPECT_TRUE(t.exit_codes.count(0) && t.exit_codes.count(2)) << t.exit_codes.size();
  EXPECT_GE(t.exit_codes.size(), 3u);
  EXPECT_GT(t.pixel_checks, 0);
  ExpectFlatHeap(t);
}

}  // namespace
