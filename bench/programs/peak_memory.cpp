// Peak memory (the process's largest resident set, ru_maxrss) of walking the whole sample
// store in one process on the headless backend, against the floor: the same process start
// holding only the entry room's three pictures and one presented 640 x 480 frame.
//
//   bench_peak_memory walk     every room, every zone hovered and clicked (but the one that
//                              hands over to the game), every catalogue page, every product page
//   bench_peak_memory floor
// Prints "peak_rss_kb N".
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "storegen/storegen.h"
#include "support/bench_store.h"

namespace {

using brindock::TPantalla;

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A point inside the zone that the tracking can hit: outside the panel corner but in pop-ups.
bool HoverPoint(const storegen::Zone& z, bool popup, int& x, int& y) {
  for (int py = z.y; py < z.y + z.h; ++py)
    for (int px = z.x; px < z.x + z.w; ++px)
      if (popup || px > 415 || py < 368) {
        x = px + (px + 1 < z.x + z.w ? 1 : 0);
        y = py + (py + 1 < z.y + z.h ? 1 : 0);
        return true;
      }
  return false;
}

void Walk() {
  bench::HeadlessStore store("OUTSIDE");
  TPantalla& p = store.Screen();
  platform::HeadlessBackend& backend = store.Backend();
  platform::Application& app = store.App();
  auto click = [&](int x, int y) {
    backend.MoveMouse(x, y);
    backend.Click(x, y);
    app.ProcessMessages();
    if (p.Modo == brindock::mdImagen) {  // a picture: clicked away
      backend.Click(x, y);
      app.ProcessMessages();
    }
  };
  int rooms = 0, zones = 0, pages = 0, products = 0;
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    ++rooms;
    if (room.catalogue != "-") {
      p.CargaSala(room.name);
      for (p.PrimerArticulo = 0; p.PrimerArticulo < p.Articulos.Count(); p.PrimerArticulo += 4) {
        p.DibujaCatalogo();
        ++pages;
        for (int i = p.PrimerArticulo; i < p.PrimerArticulo + 4 && i < p.Articulos.Count(); ++i) {
          p.ArticuloActual = i;
          p.DibujaProducto();
          ++products;
        }
      }
      continue;
    }
    const bool popup = room.name[0] == '_';
    for (const storegen::Zone& zone : room.zones) {
      if (zone.command == "X") continue;  // hands over to the game and ends the run
      p.CargaSala(room.name);
      app.ProcessMessages();
      int x = 0, y = 0;
      if (!HoverPoint(zone, popup, x, y)) continue;
      click(x, y);
      ++zones;
    }
  }
  std::fprintf(
      stderr,
      "walked %d rooms, %d zones clicked, %zu clips, %d catalogue pages, %d product pages\n", rooms,
      zones, backend.clips.size(), pages, products);
  if (!backend.boxes.empty())
    throw std::runtime_error("the walk showed a message: " + backend.boxes.front().text);
}

void Floor() {
  auto owned = std::make_unique<platform::HeadlessBackend>();
  owned->keep_frames = false;
  platform::Application app(std::move(owned));
  platform::Form& screen = app.CreateForm<platform::Form>();
  screen.SetClientSize(640, 480);
  const std::string store = bench::SampleStore();
  platform::Bitmap base, luz, fondo;
  base.LoadFromFile(store + "rooms/OUTSIDE0.grf");
  luz.LoadFromFile(store + "rooms/OUTSIDE1.grf");
  fondo.LoadFromFile(store + "rooms/OUTSIDE.grf");
  screen.GetCanvas().Draw(0, 0, fondo);
  screen.Show();
  screen.PresentFrame();
  std::printf("peak_rss_kb %ld\n", PeakKb());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "walk") {
      Walk();
      std::printf("peak_rss_kb %ld\n", PeakKb());
    } else if (mode == "floor") {
      Floor();
    } else {
      std::fprintf(stderr, "usage: bench_peak_memory walk|floor\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_peak_memory: %s\n", e.what());
    return 1;
  }
  return 0;
}
