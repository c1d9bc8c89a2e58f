// A room change on the sample store against its floor. The change is CargaSala of the shop
// with everything it does (room file, the three pictures, the repaint of the room and every
// frame of the panel slide) except its 500 ms pause, which the headless backend's virtual
// clock takes instead of a real wait. The floor decodes the room's three pictures with the
// platform's loader and makes one full-screen copy.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/bench_store.h"

namespace {

const std::string kSala = "INSIDE";

void BM_CargaSala(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  brindock::TPantalla& p = store.Screen();
  platform::HeadlessBackend& backend = store.Backend();
  const std::uint64_t clock = backend.now_ms;
  const int presents = backend.presents;
  for (auto _ : state) {
    p.CargaSala(kSala);
    benchmark::ClobberMemory();
  }
  // Nothing but the pause may take time (no sound, no clip, no other wait), and the panel
  // slide must have been presented frame by frame.
  const auto loads = static_cast<std::uint64_t>(state.iterations());
  if (backend.now_ms - clock != 500 * loads || !backend.boxes.empty() || p.Modo != brindock::mdSala)
    state.SkipWithError("the room change did more than load the room and pause 500 ms");
  if (static_cast<std::uint64_t>(backend.presents - presents) < 8 * loads)
    state.SkipWithError("the panel slide was not presented frame by frame");
}
BENCHMARK(BM_CargaSala)->Unit(benchmark::kMicrosecond);

void BM_CargaSala_Floor(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  const std::vector<std::string> pictures = {
      "rooms\\" + kSala + "0.grf", "rooms\\" + kSala + "1.grf", "rooms\\" + kSala + ".grf"};
  platform::Surface& pantalla = store.Screen().GetCanvas().GetSurface();
  const platform::Surface fondo = store.Screen().ImagenFondo.GetSurface();
  std::vector<platform::Bitmap> held;
  for (auto _ : state) {
    bench::DecodePictures(store.Folder(), pictures, held);
    bench::CopyWholeSurface(pantalla, fondo);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CargaSala_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
