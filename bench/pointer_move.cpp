// Pointer moves in a room of the sample store against their floors: a move that changes
// nothing against the 30 rectangle tests it must make at the least, and a move that lights
// (or unlights) a 200 x 100 zone against one plain copy of that rectangle's rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/bench_store.h"

namespace {

using brindock::TPantalla;
using brindock::TZona;

// The room OUTSIDE with its zones replaced: 30 zones of 60 x 40 on a grid in the upper part
// of the screen, or 29 of them and one of 200 x 100 at (400, 250). No zone has a hint.
class Sala {
 public:
  explicit Sala(bool zona_grande) : store_("OUTSIDE") {
    TPantalla& p = store_.Screen();
    p.Zonas.Clear();
    const int zonas = zona_grande ? 29 : 30;
    for (int i = 0; i < zonas; ++i) {
      const int x = 10 + (i % 8) * 75, y = 10 + (i / 8) * 50;
      Add(x, y, x + 59, y + 39);
    }
    if (zona_grande) Add(400, 250, 599, 349);  // 200 x 100 copied (the edges are inclusive)
    p.FormMouseMove(0, 620, 300);
  }
  TPantalla& Screen() { return store_.Screen(); }

 private:
  void Add(int x1, int y1, int x2, int y2) {
    auto z = std::make_unique<TZona>();
    z->X1 = x1;
    z->Y1 = y1;
    z->X2 = x2;
    z->Y2 = y2;
    z->Ayuda = "NULL";
    store_.Screen().Zonas.Add("N", std::move(z));
  }
  bench::HeadlessStore store_;
};

// Outside every zone and the panel, alternating between two points.
void BM_MoveThatChangesNothing(benchmark::State& state) {
  Sala sala(false);
  TPantalla& p = sala.Screen();
  int i = 0;
  for (auto _ : state) {
    p.FormMouseMove(0, 620 + (i & 1), 300);
    ++i;
  }
  for (int k = 0; k < p.Zonas.Count(); ++k)
    if (p.Zonas.Objects(k)->Encendida) state.SkipWithError("a zone lit");
}
BENCHMARK(BM_MoveThatChangesNothing);

// The floor: the same 30 inclusive rectangle tests, without anything else.
void BM_MoveThatChangesNothing_Floor(benchmark::State& state) {
  Sala sala(false);
  std::vector<TZona> zonas;
  for (int i = 0; i < sala.Screen().Zonas.Count(); ++i)
    zonas.push_back(*sala.Screen().Zonas.Objects(i));
  int i = 0;
  for (auto _ : state) {
    const int x = 620 + (i & 1), y = 300;
    int tocadas = 0;
    for (const TZona& z : zonas) tocadas += z.X1 <= x && x <= z.X2 && z.Y1 <= y && y <= z.Y2;
    benchmark::DoNotOptimize(tocadas);
    ++i;
  }
}
BENCHMARK(BM_MoveThatChangesNothing_Floor);

// In and out of the big zone: every move lights it or unlights it.
void BM_MoveThatLightsAZone(benchmark::State& state) {
  Sala sala(true);
  TPantalla& p = sala.Screen();
  const TZona& zona = *p.Zonas.Objects(p.Zonas.Count() - 1);
  p.FormMouseMove(0, 500, 300);
  const bool encendida =
      zona.Encendida && p.GetCanvas().Pixel(450, 300) == p.ImagenLuz.Pixel(450, 300);
  p.FormMouseMove(0, 620, 300);
  if (!encendida || zona.Encendida || p.GetCanvas().Pixel(450, 300) != p.ImagenBase.Pixel(450, 300))
    state.SkipWithError("the move does not light and unlight the zone");
  int i = 0;
  for (auto _ : state) {
    p.FormMouseMove(0, (i & 1) ? 620 : 500, 300);
    ++i;
  }
}
BENCHMARK(BM_MoveThatLightsAZone);

// The floor: the zone's 100 rows of 200 pixels copied with memcpy from the lit or the unlit
// picture onto the screen.
void BM_MoveThatLightsAZone_Floor(benchmark::State& state) {
  Sala sala(true);
  TPantalla& p = sala.Screen();
  platform::Surface& pantalla = p.GetCanvas().GetSurface();
  const platform::Surface& luz = p.ImagenLuz.GetSurface();
  const platform::Surface& base = p.ImagenBase.GetSurface();
  int i = 0;
  for (auto _ : state) {
    const platform::Surface& src = (i & 1) ? base : luz;
    for (int y = 250; y < 350; ++y)
      std::memcpy(&pantalla.At(400, y), src.pixels.data() + y * src.width + 400,
                  200 * sizeof(platform::Color));
    benchmark::ClobberMemory();
    ++i;
  }
}
BENCHMARK(BM_MoveThatLightsAZone_Floor);

}  // namespace

BENCHMARK_MAIN();
