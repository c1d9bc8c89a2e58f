#pragma once
// Pattern pictures for the catalogue tests: every pixel tells which picture and which of its
// pixels it is, so a drawn page shows where each of its pixels came from.
#include <ostream>
#include <string>

#include "platform/pictures/bitmap.h"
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

// Sizes of the pattern pictures fixture::Harness::OpenCatalogue writes.
constexpr int kArticuloAncho = 40, kArticuloAlto = 30;   // size1
constexpr int kProductoAncho = 120, kProductoAlto = 90;  // size2
constexpr int kMarcaAncho = 24, kMarcaAlto = 10;         // overlaps its slot's corner

}  // namespace catalogo
