// Pointer moves in a room against their floor: a move that changes nothing against the 30
// rectangle tests it must make at the least, and a move that lights a 200 x 100 zone against
// one copy of that rectangle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"

namespace {

using Clock = std::chrono::steady_clock;

// A room of 30 zones of 60 x 40 on a grid in the upper part of the screen, and one zone of
// 200 x 100 at (400, 250); the panel is shown.
struct Sala {
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<brindock::TPantalla> pantalla;

  explicit Sala(bool zona_grande) {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend->keep_frames = false;
    backend->record_cursors = false;
    app = std::make_unique<platform::Application>(std::move(backend));
    pantalla = std::make_unique<brindock::TPantalla>();
    brindock::TPantalla& p = *pantalla;
    p.SetClientSize(640, 480);
    p.ImagenBase = platform::Bitmap(640, 480, platform::Rgb(0, 0, 255));
    p.ImagenLuz = platform::Bitmap(640, 480, platform::Rgb(255, 255, 0));
    p.ImagenFondo = platform::Bitmap(640, 480, platform::Rgb(0, 128, 0));
    p.Panel = platform::Bitmap(416, 112, platform::Rgb(128, 128, 128));
    p.PanelLuz = platform::Bitmap(416, 112, platform::Rgb(255, 0, 0));
    p.Modo = brindock::mdSala;
    p.Listo = true;
    p.RatonActivo = true;
    p.PanelVisible = true;
    p.BotonesPanel = "0123";
    const int zonas = zona_grande ? 29 : 30;
    for (int i = 0; i < zonas; ++i) {
      auto z = std::make_unique<brindock::TZona>();
      z->X1 = 10 + (i % 8) * 75;
      z->Y1 = 10 + (i / 8) * 50;
      z->X2 = z->X1 + 59;
      z->Y2 = z->Y1 + 39;
      z->Ayuda = "NULL";
      p.Zonas.Add("N", std::move(z));
    }
    if (zona_grande) {
      auto z = std::make_unique<brindock::TZona>();
      z->X1 = 400;
      z->Y1 = 250;
      z->X2 = 600;  // 200 x 100 copied: the last column and row are not
      z->Y2 = 350;
      z->Ayuda = "NULL";
      p.Zonas.Add("N", std::move(z));
    }
  }
};

template <class F>
double NanosecondsPerCall(F&& f, int calls) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

// The same pointer test over the same 30 zones, without anything else.
double FloorRectangleTests(const brindock::TPantalla& p, int calls) {
  std::vector<brindock::TZona> zonas;
  for (int i = 0; i < p.Zonas.Count(); ++i) zonas.push_back(*p.Zonas.Objects(i));
  return NanosecondsPerCall(
      [&](int i) {
        const int x = 620 + (i & 1), y = 300;
        int tocadas = 0;
        for (const brindock::TZona& z : zonas)
          tocadas += z.X1 <= x && x <= z.X2 && z.Y1 <= y && y <= z.Y2;
        benchmark::DoNotOptimize(tocadas);
      },
      calls);
}

void BM_MoveThatChangesNothing(benchmark::State& state) {
  Sala sala(false);
  brindock::TPantalla& p = *sala.pantalla;
  int i = 0;
  for (auto _ : state) {
    p.FormMouseMove(0, 620 + (i & 1), 300);  // outside every zone and the panel
    ++i;
  }
  constexpr int kCalls = 200000;
  const double move =
      NanosecondsPerCall([&](int k) { p.FormMouseMove(0, 620 + (k & 1), 300); }, kCalls);
  const double floor = FloorRectangleTests(p, kCalls);
  state.counters["move_ns"] = move;
  state.counters["floor_ns"] = floor;
  state.counters["ratio"] = move / floor;
}
BENCHMARK(BM_MoveThatChangesNothing);

void BM_MoveThatLightsAZone(benchmark::State& state) {
  Sala sala(true);
  brindock::TPantalla& p = *sala.pantalla;
  // In and out of the big zone: every move lights it or restores it (one copy each).
  int i = 0;
  for (auto _ : state) {
    p.FormMouseMove(0, (i & 1) ? 500 : 620, 300);
    ++i;
  }
  constexpr int kCalls = 4000;
  const double move =
      NanosecondsPerCall([&](int k) { p.FormMouseMove(0, (k & 1) ? 500 : 620, 300); }, kCalls);
  const platform::Rect r{400, 250, 600, 350};
  platform::Canvas& pantalla = p.GetCanvas();
  const double floor = NanosecondsPerCall(
      [&](int k) {
        pantalla.CopyRect(r, ((k & 1) ? p.ImagenLuz : p.ImagenBase).GetCanvas(), r);
        benchmark::ClobberMemory();
      },
      kCalls);
  state.counters["move_ns"] = move;
  state.counters["floor_ns"] = floor;
  state.counters["ratio"] = move / floor;
}
BENCHMARK(BM_MoveThatLightsAZone);

}  // namespace

BENCHMARK_MAIN();
