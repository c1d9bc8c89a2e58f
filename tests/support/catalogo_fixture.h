#pragma once
// Small catalogue stores for the catalogue tests: pictures whose every pixel tells which
// picture and which of its pixels it is, base.dat files, a strip font, and a screen on the
// headless backend with the state a catalogue room leaves.
#include <memory>
#include <ostream>
#include <string>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"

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

// A temporary folder removed with everything in it at the end.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  // The folder with a trailing separator, as the screen's Ruta.
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// Makes the process's current folder `carpeta` for as long as it lives.
class DirectorioActual {
 public:
  explicit DirectorioActual(const std::string& carpeta);
  ~DirectorioActual();
  DirectorioActual(const DirectorioActual&) = delete;
  DirectorioActual& operator=(const DirectorioActual&) = delete;

 private:
  std::string anterior_;
};

// Writers; folders on the way are created. Paths are native.
void EscribeFichero(const std::string& ruta, const std::string& bytes);
void EscribeImagen(const std::string& ruta, const platform::Bitmap& imagen);
// A complete strip font of height `alto`: cell k is (3 + k % 5) columns of a colour of its own.
void EscribeFuenteTira(const std::string& ruta, int alto);

// A screen on the headless backend as a catalogue room leaves it: 640 x 480, the memo placed,
// the page pictures set from patterns (not from files), Ruta at a temporary store with the
// mark pictures, product page and strip font, the current folder there too.
class Escenario {
 public:
  explicit Escenario(const std::string& catalogo = "Boats");
  ~Escenario();

  // Adds an item with its size1 and size2 pictures (tag kArticulo0 + its number).
  void AgregaArticulo(const std::string& clave, const std::string& nombre,
                      const std::string& descripcion = "A description.");

  std::unique_ptr<platform::Application> app;
  platform::HeadlessBackend& backend;
  CarpetaTemporal carpeta;
  std::unique_ptr<brindock::TPantalla> pantalla;
  std::unique_ptr<DirectorioActual> directorio;
};

// Tags and sizes of the pictures Escenario writes.
constexpr int kArticuloAncho = 40, kArticuloAlto = 30;   // size1
constexpr int kProductoAncho = 120, kProductoAlto = 90;  // size2
constexpr int kMarcaAncho = 24, kMarcaAlto = 10;         // overlaps its slot's corner

}  // namespace catalogo
