/*
 * Sets up a catalogue screen whose pictures carry their own origin in every pixel. Codigo packs a
 * picture's tag and the pixel's position into its colour, and Decodifica turns a colour read from
 * the canvas back into them, so a test can tell which picture a pixel came from and from where in
 * it. Escenario writes the files and prepares the form; articles are then added one at a time.
 */
#include "support/catalogo_fixture.h"

#include <vector>

namespace catalogo {

using platform::Bitmap;
using platform::Color;

std::ostream& operator<<(std::ostream& os, const Origen& o) {
  return os << "{tag " << o.tag << ", " << o.x << ", " << o.y << "}";
}

Color Codigo(int tag, int x, int y) {
  // x takes bits 0 to 9, y bits 10 to 18 and the tag bits 19 to 23. Tag 2 at (5, 3) gives 1048576
  // + 3072 + 5. Larger values wrap, so tags must stay below 32.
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

void EscribePatron(const fixture::FixtureStore& store, const std::string& relativa, int w, int h,
                   int tag) {
  store.WriteBmp(relativa, w, h, [tag](int x, int y) { return Codigo(tag, x, y); });
}

Escenario::Escenario(const std::string& catalogo)
    : run(std::make_unique<fixture::HeadlessRun>(store)), backend(run->Backend()) {
  run->App().title = "Brindock";
  EscribePatron(store, "misc/led0.grf", kMarcaAncho, kMarcaAlto, kLed0);
  EscribePatron(store, "misc/led1.grf", kMarcaAncho, kMarcaAlto, kLed1);
  EscribePatron(store, "rooms/product.grf", 640, 480, kProducto);
  std::vector<int> anchos;
  // Widths cycle through 4, 5, 6, 7 and 3, so neighbouring characters differ in width.
  for (int k = 1; k <= 98; ++k) anchos.push_back(3 + k % 5);
  store.WriteStripFont("misc/carlisle.ftf", anchos, 12);
  store.WriteText("database/" + catalogo + "/base.dat", "");

  pantalla = std::make_unique<brindock::TPantalla>();
  brindock::TPantalla& p = *pantalla;
  p.SetClientSize(640, 480);
  p.Memo.SetBounds(123, 375, 390, 30);
  p.Memo.color = platform::Rgb(230, 230, 230);
  p.Memo.visible = false;
  p.Ruta = store.Root();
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
  // Puts the background on the canvas, so untouched pixels decode to kFondo.
  p.GetCanvas().Draw(0, 0, p.ImagenBase);
}

Escenario::~Escenario() {
  // The form goes first, while run and the store still exist.
  pantalla.reset();
}

void Escenario::AgregaArticulo(const std::string& clave, const std::string& nombre,
                               const std::string& descripcion) {
  brindock::TPantalla& p = *pantalla;
  // Count is read before the article is added, so the first gets kArticulo0 and the next one more.
  // Both sizes share the tag.
  const int tag = kArticulo0 + p.Articulos.Count();
  const std::string carpeta = "database/" + p.Titulo + "/";
  EscribePatron(store, carpeta + "size1/" + clave + ".grf", kArticuloAncho, kArticuloAlto, tag);
  EscribePatron(store, carpeta + "size2/" + clave + ".grf", kProductoAncho, kProductoAlto, tag);
  auto r = std::make_unique<brindock::TRegistro>();
  r->Nombre = nombre;
  r->Descripcion = descripcion;
  p.Articulos.Add(clave, std::move(r));
}

}  // namespace catalogo
