// Catalogue and product pages against their floor: decoding the same pictures from disk and
// one full-screen copy, which every page draw must do at the least.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"

namespace {

namespace fs = std::filesystem;
using platform::Bitmap;

// A picture with some variety, so that it is not one colour.
Bitmap Imagen(int w, int h, int semilla) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(
          x, y,
          platform::Rgb(static_cast<std::uint8_t>(x + semilla), static_cast<std::uint8_t>(y * 3),
                        static_cast<std::uint8_t>(semilla * 7)));
  return b;
}

void Guarda(const std::string& ruta, const Bitmap& b) {
  fs::create_directories(fs::path(ruta).parent_path());
  b.SaveToFile(ruta);
}

// A catalogue of six boats with pictures of the store's own sizes.
struct Tienda {
  std::string ruta;
  std::unique_ptr<platform::Application> app;
  std::unique_ptr<brindock::TPantalla> pantalla;

  Tienda() {
    std::string plantilla = (fs::temp_directory_path() / "bench-catalogo-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp failed");
    ruta = plantilla + "/";
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend->keep_frames = false;
    app = std::make_unique<platform::Application>(std::move(backend));
    Guarda(ruta + "misc/led0.grf", Imagen(24, 24, 1));
    Guarda(ruta + "misc/led1.grf", Imagen(24, 24, 2));
    Guarda(ruta + "rooms/product.grf", Imagen(640, 480, 3));
    pantalla = std::make_unique<brindock::TPantalla>();
    brindock::TPantalla& p = *pantalla;
    p.SetClientSize(640, 480);
    p.Memo.SetBounds(123, 375, 390, 30);
    p.Ruta = ruta;
    p.Titulo = "Boats";
    p.CarpetaCatalogo = "database\\Boats\\";
    p.ImagenBase = Imagen(640, 480, 4);
    for (int i = 0; i < 6; ++i) {
      const std::string clave = "boat" + std::to_string(i);
      Guarda(ruta + "database/Boats/size1/" + clave + ".grf", Imagen(130, 100, 10 + i));
      Guarda(ruta + "database/Boats/size2/" + clave + ".grf", Imagen(440, 230, 20 + i));
      auto r = std::make_unique<brindock::TRegistro>();
      r->Nombre = "Boat " + std::to_string(i);
      r->Descripcion = "A fast boat with a long description that the memo wraps over lines.";
      p.Articulos.Add(clave, std::move(r));
    }
  }
  ~Tienda() {
    pantalla.reset();
    app.reset();
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};

Tienda& LaTienda() {
  static Tienda tienda;
  return tienda;
}

void BM_DibujaCatalogo(benchmark::State& state) {
  brindock::TPantalla& p = *LaTienda().pantalla;
  for (auto _ : state) {
    p.DibujaCatalogo();
    benchmark::DoNotOptimize(p.BackingSurface().pixels.data());
  }
}
BENCHMARK(BM_DibujaCatalogo)->Unit(benchmark::kMicrosecond);

// The floor of a catalogue page: its six pictures decoded, and the page shown in one copy.
void BM_SueloCatalogo(benchmark::State& state) {
  Tienda& t = LaTienda();
  brindock::TPantalla& p = *t.pantalla;
  const std::vector<std::string> ficheros = {"misc\\led1.grf",
                                             "misc\\led0.grf",
                                             "database\\Boats\\size1\\boat0.grf",
                                             "database\\Boats\\size1\\boat1.grf",
                                             "database\\Boats\\size1\\boat2.grf",
                                             "database\\Boats\\size1\\boat3.grf"};
  for (auto _ : state) {
    Bitmap b;
    for (const std::string& f : ficheros) b.LoadFromFile(t.ruta + f);
    p.GetCanvas().Draw(0, 0, p.ImagenBase);
    benchmark::DoNotOptimize(p.BackingSurface().pixels.data());
  }
}
BENCHMARK(BM_SueloCatalogo)->Unit(benchmark::kMicrosecond);

void BM_DibujaProducto(benchmark::State& state) {
  brindock::TPantalla& p = *LaTienda().pantalla;
  p.ArticuloActual = 2;
  for (auto _ : state) {
    p.DibujaProducto();
    benchmark::DoNotOptimize(p.BackingSurface().pixels.data());
  }
}
BENCHMARK(BM_DibujaProducto)->Unit(benchmark::kMicrosecond);

// The floor of a product page: its two pictures decoded, and the page shown in one copy.
void BM_SueloProducto(benchmark::State& state) {
  Tienda& t = LaTienda();
  brindock::TPantalla& p = *t.pantalla;
  for (auto _ : state) {
    Bitmap pagina, producto;
    pagina.LoadFromFile(t.ruta + "rooms\\product.grf");
    producto.LoadFromFile(t.ruta + "database\\Boats\\size2\\boat2.grf");
    p.GetCanvas().Draw(0, 0, pagina);
    benchmark::DoNotOptimize(p.BackingSurface().pixels.data());
  }
}
BENCHMARK(BM_SueloProducto)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
