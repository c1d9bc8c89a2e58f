// Catalogue and product pages of the sample store against their floor: decoding the same
// pictures from disk with the platform's loader and one full-screen copy, which every page
// draw must do at the least (pages are drawn from their pictures on disk every time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/bench_store.h"

namespace {

using brindock::TPantalla;

// The sample store's "Boats" catalogue on screen, first page.
class Catalogo {
 public:
  Catalogo() : store_("OUTSIDE") {
    store_.Screen().CargaSala("BOATS");
    if (store_.Screen().Modo != brindock::mdCatalogo || store_.Screen().Articulos.Count() < 4)
      throw std::runtime_error("BOATS is not a catalogue of at least four items");
  }
  TPantalla& Screen() { return store_.Screen(); }
  const std::string& Folder() const { return store_.Folder(); }

  // What a catalogue page loads: both marks and the four items' pictures.
  std::vector<std::string> PicturesOfPage() {
    TPantalla& p = Screen();
    std::vector<std::string> pictures = {"misc\\led1.grf", "misc\\led0.grf"};
    for (int i = p.PrimerArticulo; i < p.PrimerArticulo + 4 && i < p.Articulos.Count(); ++i)
      pictures.push_back(p.CarpetaCatalogo + "size1\\" + p.Articulos.Strings(i) + ".grf");
    return pictures;
  }
  // What a product page loads: its background and the product's picture.
  std::vector<std::string> PicturesOfProduct() {
    TPantalla& p = Screen();
    return {"rooms\\product.grf",
            p.CarpetaCatalogo + "size2\\" + p.Articulos.Strings(p.ArticuloActual) + ".grf"};
  }

 private:
  bench::HeadlessStore store_;
};

void BM_DibujaCatalogo(benchmark::State& state) {
  Catalogo c;
  for (auto _ : state) {
    c.Screen().DibujaCatalogo();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DibujaCatalogo)->Unit(benchmark::kMicrosecond);

void BM_DibujaCatalogo_Floor(benchmark::State& state) {
  Catalogo c;
  const std::vector<std::string> pictures = c.PicturesOfPage();
  platform::Surface& pantalla = c.Screen().GetCanvas().GetSurface();
  const platform::Surface pagina = c.Screen().ImagenBase.GetSurface();
  std::vector<platform::Bitmap> held;
  for (auto _ : state) {
    bench::DecodePictures(c.Folder(), pictures, held);
    bench::CopyWholeSurface(pantalla, pagina);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DibujaCatalogo_Floor)->Unit(benchmark::kMicrosecond);

void BM_DibujaProducto(benchmark::State& state) {
  Catalogo c;
  c.Screen().ArticuloActual = 2;
  for (auto _ : state) {
    c.Screen().DibujaProducto();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DibujaProducto)->Unit(benchmark::kMicrosecond);

void BM_DibujaProducto_Floor(benchmark::State& state) {
  Catalogo c;
  c.Screen().ArticuloActual = 2;
  const std::vector<std::string> pictures = c.PicturesOfProduct();
  platform::Surface& pantalla = c.Screen().GetCanvas().GetSurface();
  const platform::Surface pagina = c.Screen().ImagenBase.GetSurface();
  std::vector<platform::Bitmap> held;
  for (auto _ : state) {
    bench::DecodePictures(c.Folder(), pictures, held);
    bench::CopyWholeSurface(pantalla, pagina);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DibujaProducto_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
