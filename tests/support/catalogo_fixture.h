#pragma once
// Small catalogue stores for the catalogue tests: pictures whose every pixel tells which
// picture and which of its pixels it is, and a screen on the headless backend with the state a
// catalogue room leaves.
#include <memory>
#include <ostream>
#include <string>

#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"
#include "support/fixture_store.h"

namespace catalogo {

// Picture tags of the pattern pictures.
enum Etiqueta : int {
  kFondo = 1,       // catalogue background (ImagenBase)
  kPanel,           // Panel
  kPanelLuz,        // PanelLuz
  kFlechas,         // Flechas
  kProdLuz,         // FlechasProductoLuz
  kProd,            // FlechasProducto
  kTextoLuz,        // FlechasTextoLuz
  kTexto,           // FlechasTexto
  kLed0,            // choosable mark
  kLed1,            // chosen mark
  kProducto,        // product page background
  kArticulo0 = 16,  // item pictures: kArticulo0 + item number (up to 15 items)
};

// Where a pixel of a pattern picture came from.
struct Origen {
  int tag = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const Origen&, const Origen&) = default;
};
std::ostream& operator<<(std::ostream& os, const Origen& o);

platform::Color Codigo(int tag, int x, int y);
Origen Decodifica(platform::Color c);
// A w x h picture whose pixel (x, y) is Codigo(tag, x, y).
platform::Bitmap Patron(int w, int h, int tag);
// The same picture as a BMP file of the store.
void EscribePatron(const fixture::FixtureStore& store, const std::string& relativa, int w, int h,
                   int tag);

// Sizes of the pictures Escenario writes.
constexpr int kArticuloAncho = 40, kArticuloAlto = 30;   // size1
constexpr int kProductoAncho = 120, kProductoAlto = 90;  // size2
constexpr int kMarcaAncho = 24, kMarcaAlto = 10;         // overlaps its slot's corner

// A screen on the headless backend as a catalogue room leaves it: 640 x 480, the memo placed,
// the page pictures set from patterns (not from files), Ruta and the current folder at a
// fixture store with the mark pictures, the product page, the strip font and an empty
// base.dat of the catalogue, whose folder name is also the room title.
class Escenario {
 public:
  explicit Escenario(const std::string& catalogo = "Boats");
  ~Escenario();

  // Adds an item with its size1 and size2 pictures (tag kArticulo0 + its number).
  void AgregaArticulo(const std::string& clave, const std::string& nombre,
                      const std::string& descripcion = "A description.");

  fixture::FixtureStore store;
  std::unique_ptr<fixture::HeadlessRun> run;
  platform::HeadlessBackend& backend;
  std::unique_ptr<brindock::TPantalla> pantalla;
};

}  // namespace catalogo
