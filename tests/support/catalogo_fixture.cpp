#include "support/catalogo_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace catalogo {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Color;

std::ostream& operator<<(std::ostream& os, const Origen& o) {
  return os << "{tag " << o.tag << ", " << o.x << ", " << o.y << "}";
}

Color Codigo(int tag, int x, int y) {
  return (Color(tag & 31) << 19) | (Color(y & 511) << 10) | Color(x & 1023);
}

Origen Decodifica(Color c) {
  return Origen{int((c >> 19) & 31), int(c & 1023), int((c >> 10) & 511)};
}

Bitmap Patron(int w, int h, int tag) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, Codigo(tag, x, y));
  return b;
}

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (fs::temp_directory_path() / "catalogo-XXXXXX").string();
  std::vector<char> buf(plantilla.begin(), plantilla.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  ruta_ = std::string(buf.data()) + "/";
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  fs::remove_all(ruta_, ec);
}

DirectorioActual::DirectorioActual(const std::string& carpeta)
    : anterior_(fs::current_path().string()) {
  fs::current_path(carpeta);
}

DirectorioActual::~DirectorioActual() {
  std::error_code ec;
  fs::current_path(anterior_, ec);
}

void EscribeFichero(const std::string& ruta, const std::string& bytes) {
  fs::create_directories(fs::path(ruta).parent_path());
  std::ofstream f(ruta, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + ruta);
}

void EscribeImagen(const std::string& ruta, const Bitmap& imagen) {
  fs::create_directories(fs::path(ruta).parent_path());
  imagen.SaveToFile(ruta);
}

void EscribeFuenteTira(const std::string& ruta, int alto) {
  constexpr Color kMarcador = platform::Rgb(255, 0, 0);
  int ancho = 1;
  for (int k = 1; k <= 98; ++k) ancho += 3 + k % 5 + 1;
  Bitmap b(ancho, alto, platform::clWhite);
  b.SetPixel(0, 0, kMarcador);
  int x = 1;
  for (int k = 1; k <= 98; ++k) {
    const int w = 3 + k % 5;
    const Color tinta = platform::Rgb(static_cast<std::uint8_t>(k * 2), 60, 200);
    for (int c = x; c < x + w; ++c)
      for (int y = 0; y < alto; ++y) b.SetPixel(c, y, tinta);
    x += w;
    b.SetPixel(x, 0, kMarcador);
    ++x;
  }
  EscribeImagen(ruta, b);
}

Escenario::Escenario(const std::string& catalogo)
    : app(std::make_unique<platform::Application>(std::make_unique<platform::HeadlessBackend>())),
      backend(static_cast<platform::HeadlessBackend&>(app->GetBackend())) {
  app->title = "Brindock";
  app->SetExeFolder(carpeta.Ruta());
  EscribeImagen(carpeta.Ruta() + "misc/led0.grf", Patron(kMarcaAncho, kMarcaAlto, kLed0));
  EscribeImagen(carpeta.Ruta() + "misc/led1.grf", Patron(kMarcaAncho, kMarcaAlto, kLed1));
  EscribeImagen(carpeta.Ruta() + "rooms/product.grf", Patron(640, 480, kProducto));
  EscribeFuenteTira(carpeta.Ruta() + "misc/carlisle.ftf", 12);
  EscribeFichero(carpeta.Ruta() + "database/" + catalogo + "/base.dat", "");
  directorio = std::make_unique<DirectorioActual>(carpeta.Ruta());

  pantalla = std::make_unique<brindock::TPantalla>();
  brindock::TPantalla& p = *pantalla;
  p.SetClientSize(640, 480);
  p.Memo.SetBounds(123, 375, 390, 30);
  p.Memo.color = platform::Rgb(230, 230, 230);
  p.Memo.visible = false;
  p.Ruta = carpeta.Ruta();
  p.Titulo = catalogo;
  p.CarpetaCatalogo = "database\\" + catalogo + "\\";
  p.ImagenBase = Patron(640, 480, kFondo);
  p.Panel = Patron(416, 112, kPanel);
  p.PanelLuz = Patron(416, 112, kPanelLuz);
  p.Panel.transparent = p.PanelLuz.transparent = true;
  p.Flechas = Patron(40, 480, kFlechas);
  p.FlechasProductoLuz = Patron(49, 128, kProdLuz);
  p.FlechasProducto = Patron(49, 128, kProd);
  p.FlechasTextoLuz = Patron(24, 54, kTextoLuz);
  p.FlechasTexto = Patron(24, 54, kTexto);
  p.Modo = brindock::mdCatalogo;
  p.Listo = true;
  p.GetCanvas().Draw(0, 0, p.ImagenBase);
}

Escenario::~Escenario() {
  pantalla.reset();
  directorio.reset();
}

void Escenario::AgregaArticulo(const std::string& clave, const std::string& nombre,
                               const std::string& descripcion) {
  brindock::TPantalla& p = *pantalla;
  const int tag = kArticulo0 + p.Articulos.Count();
  const std::string carpetaCatalogo = carpeta.Ruta() + "database/" + p.Titulo + "/";
  EscribeImagen(carpetaCatalogo + "size1/" + clave + ".grf",
                Patron(kArticuloAncho, kArticuloAlto, tag));
  EscribeImagen(carpetaCatalogo + "size2/" + clave + ".grf",
                Patron(kProductoAncho, kProductoAlto, tag));
  auto r = std::make_unique<brindock::TRegistro>();
  r->Nombre = nombre;
  r->Descripcion = descripcion;
  p.Articulos.Add(clave, std::move(r));
}

}  // namespace catalogo
