// Passes over every zone of a room: the repaint of a room whose zones are all marked and cover
// the whole screen, with 100,000 zones against the same room with one zone (the floor: the
// background, one full-screen copy from the lit picture and the panel slide, which every
// repaint must do). The zones' own share must stay small: at most 3 times the floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/bench_store.h"

namespace {

using brindock::TPantalla;
using brindock::TZona;

void FullScreenMarked(TPantalla& p, int zonas) {
  p.Zonas.Clear();
  for (int i = 0; i < zonas; ++i) {
    auto z = std::make_unique<TZona>();
    z->X1 = 0;
    z->Y1 = 0;
    z->X2 = 639;
    z->Y2 = 479;
    z->Ayuda = "NULL";
    z->Marcada = true;
    p.Zonas.Add("N", std::move(z));
  }
}

void BM_RepaintMarkedZones(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  TPantalla& p = store.Screen();
  if (p.Modo != brindock::mdSala) throw std::runtime_error("OUTSIDE is not an ordinary room");
  FullScreenMarked(p, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.FormPaint();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RepaintMarkedZones)->Arg(1)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
