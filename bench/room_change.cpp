// A room change on the sample store against its floor. The change is CargaSala of the shop
// with everything it does (room file, the three pictures, the repaint of the room and every
// frame of the panel slide) except its 500 ms pause, which the headless backend's virtual
// clock takes instead of a real wait. The floor decodes the room's three pictures with the
// platform's loader and makes one full-screen copy. The read floor is the least any loader
// can do: read the three files' bytes and convert one 640 x 480 picture's 24-bit rows into
// 32-bit pixels.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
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

// The room change followed by the pointer lighting a zone and leaving it: what the first
// moves in a new room cost on top of the change itself (the first lit and unlit copies).
void BM_CargaSala_ThenLightAZone(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  brindock::TPantalla& p = store.Screen();
  p.CargaSala(kSala);
  int zona = -1;
  for (int i = 0; i < p.Zonas.Count() && zona < 0; ++i) {
    const brindock::TZona& z = *p.Zonas.Objects(i);
    if (z.X2 - z.X1 > 2 && z.Y2 - z.Y1 > 2 && z.Y2 < 368) zona = i;
  }
  if (zona < 0) {
    state.SkipWithError("the room has no zone to light");
    return;
  }
  // The zones are made again at every change: only the place is kept.
  const brindock::TZona& z = *p.Zonas.Objects(zona);
  const int x = (z.X1 + z.X2) / 2, y = (z.Y1 + z.Y2) / 2;
  int encendidas = 0;
  for (auto _ : state) {
    p.CargaSala(kSala);
    p.FormMouseMove(0, x, y);
    encendidas += p.Zonas.Objects(zona)->Encendida;
    p.FormMouseMove(0, 639, 0);
    benchmark::ClobberMemory();
  }
  if (encendidas != static_cast<int>(state.iterations()))
    state.SkipWithError("the zone did not light at every change");
}
BENCHMARK(BM_CargaSala_ThenLightAZone)->Unit(benchmark::kMicrosecond);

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

void ReadWhole(const std::string& path, std::vector<unsigned char>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
}

void BM_CargaSala_ReadFloor(benchmark::State& state) {
  bench::HeadlessStore store("OUTSIDE");
  const std::string rooms = store.Folder() + "rooms/";
  const std::vector<std::string> files = {rooms + kSala + "0.grf", rooms + kSala + "1.grf",
                                          rooms + kSala + ".grf"};
  std::vector<std::vector<unsigned char>> bytes(files.size());
  std::vector<std::uint32_t> pixels(640 * 480);
  for (auto _ : state) {
    for (size_t i = 0; i < files.size(); ++i) ReadWhole(files[i], bytes[i]);
    const std::vector<unsigned char>& b = bytes[0];
    if (b.size() < 54 + 640 * 480 * 3) {
      state.SkipWithError("the room's picture is not a 640 x 480 24-bit file");
      break;
    }
    const unsigned char* in = b.data() + 54;
    for (int y = 479; y >= 0; --y, in += 640 * 3) {
      std::uint32_t* out = pixels.data() + static_cast<size_t>(y) * 640;
      for (int x = 0; x < 640; ++x)
        out[x] = std::uint32_t(in[x * 3]) | (std::uint32_t(in[x * 3 + 1]) << 8) |
                 (std::uint32_t(in[x * 3 + 2]) << 16);
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CargaSala_ReadFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
