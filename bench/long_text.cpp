// Long texts: a product page whose description has no spaces, and a click in the game menu's
// name box holding a long saved name, at 10 KB and at 1 MB. Both must cost in proportion to
// the text: the 1 MB case at most 150 times the 10 KB case, and under a second.
// Long lists the same way: leaving a room of 1,000 and of 100,000 zones (a catalogue's
// entries go the same way).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/bench_store.h"

namespace {

// Text without a single space (the case that once made the wrapping search back to the start
// of the line for every break), in capitals as the name box keeps it.
std::string LongText(size_t bytes) {
  std::string text;
  text.reserve(bytes);
  for (size_t i = 0; i < bytes; ++i) text.push_back(static_cast<char>('A' + (i * 7) % 26));
  return text;
}

// The "Boats" catalogue's third product, its description replaced by a long one.
void BM_ProductPageLongDescription(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  brindock::TPantalla& p = store.Screen();
  p.CargaSala("BOATS");
  if (p.Modo != brindock::mdCatalogo || p.Articulos.Count() < 3)
    throw std::runtime_error("BOATS is not a catalogue of at least three items");
  p.ArticuloActual = 2;
  p.Articulos.Objects(2)->Descripcion = LongText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    p.DibujaProducto();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ProductPageLongDescription)
    ->Arg(10 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond);

// A press and release in the middle of the name box, and the frame that shows the caret.
void BM_NameBoxClickLongName(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  brindock::TMenuJuego& menu = *store.Screen().MenuJuego;
  menu.Edit1.SetText(LongText(static_cast<size_t>(state.range(0))));
  const platform::Rect box = menu.Edit1.Bounds();
  const int x = (box.left + box.right) / 2;
  const int y = (box.top + box.bottom) / 2;
  platform::Surface frame;
  for (auto _ : state) {
    menu.DeliverMouseDown(platform::MouseButton::Left, 0, x, y);
    menu.DeliverMouseUp(platform::MouseButton::Left, 0, x, y);
    menu.ComposeFrame(frame);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NameBoxClickLongName)->Arg(10 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// Leaving a room: its zones and catalogue entries are let go (the back button of a big
// catalogue, a room change). Only the letting go is timed. It starts with cold caches in both
// cases, as in the store, where the player's time in the room (pictures drawn, sounds) has
// long moved the zones out of the processor's near caches: otherwise the 1,000 zones would be
// let go from the level-2 cache and the 100,000 from far memory, and the figures would compare
// the caches rather than the work.
void EvictNearCaches() {
  static std::vector<char> buffer(8 << 20);
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::DoNotOptimize(buffer.data());
}

void BM_LeaveRoomManyZones(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  brindock::TPantalla& p = store.Screen();
  const int zonas = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < zonas; ++i) {
      auto zona = std::make_unique<brindock::TZona>();
      zona->X1 = i % 600;
      zona->Y1 = i % 400;
      zona->X2 = zona->X1 + 20;
      zona->Y2 = zona->Y1 + 20;
      zona->Ayuda = "Zone " + std::to_string(i);
      p.Zonas.Add("O ROOM" + std::to_string(i), std::move(zona));
      p.Articulos.Add("KEY" + std::to_string(i), std::make_unique<brindock::TRegistro>());
    }
    EvictNearCaches();
    state.ResumeTiming();
    p.BorraZonas();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// Fixed counts: the untimed filling and cache eviction would otherwise make the small case
// run for seconds.
BENCHMARK(BM_LeaveRoomManyZones)->Arg(1000)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveRoomManyZones)->Arg(100000)->Iterations(8)->Unit(benchmark::kMillisecond);

// What letting the objects go must cost at the least, the same way from cold caches: reading
// each cache line of the zones' and entries' objects once (their strings must be looked at to
// know whether they hold memory of their own). The ratio of its two cases is the machine's
// own between near and far memory.
void BM_LeaveRoomManyZones_ReadFloor(benchmark::State& state) {
  const size_t bytes =
      static_cast<size_t>(state.range(0)) * (sizeof(brindock::TZona) + sizeof(brindock::TRegistro));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::uint64_t> objects(bytes / sizeof(std::uint64_t), 1);
    EvictNearCaches();
    state.ResumeTiming();
    std::uint64_t sum = 0;
    for (size_t i = 0; i < objects.size(); i += 64 / sizeof(std::uint64_t)) sum += objects[i];
    benchmark::DoNotOptimize(sum);
    state.PauseTiming();
    objects = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LeaveRoomManyZones_ReadFloor)
    ->Arg(1000)
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveRoomManyZones_ReadFloor)
    ->Arg(100000)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
