// Catalogue pages (four items with their choice marks) and product pages (picture, name and
// description). Both are drawn whole from their pictures on disk at every call.
#include <array>
#include <string>
#include <utility>

#include "catalogue/elecciones.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/input.h"
#include "screen/pantalla.h"
#include "voz/voz.h"

namespace brindock {
namespace {

// Marks sit this far left of and above their slot's corner.
constexpr int kMarcaDx = -18;
constexpr int kMarcaDy = -5;

constexpr int kProductoX = 71;
constexpr int kProductoY = 121;

// Key-downs that bring the memo's caret to its first line, whatever it holds.
constexpr int kTeclasArriba = 100;

}  // namespace

void TPantalla::DibujaCatalogo() {
  platform::Bitmap pagina =
      platform::PageWith(ImagenBase, formats::kAnchoPantalla, formats::kAltoPantalla);
  platform::Canvas& lienzo = pagina.GetCanvas();

  // Only the catalogues of the player's choices carry choice marks.
  const CatalogoConEleccion* eleccion = EleccionDe(Titulo);
  const int elegido = eleccion ? this->*(eleccion->Elegido) : -1;
  const int conMarca = eleccion ? eleccion->ConMarca : 0;  // items below this carry a mark

  platform::Bitmap marcaElegido, marcaElegible;
  marcaElegido.LoadFromFile(Ruta + formats::kMarcasEleccion[1]);
  marcaElegible.LoadFromFile(Ruta + formats::kMarcasEleccion[0]);

  platform::Bitmap articulo;
  for (int s = 0; s < static_cast<int>(formats::kCasillasArticulo.size()); ++s) {
    const int i = PrimerArticulo + s;
    if (i >= Articulos.Count()) continue;  // an empty slot shows the background
    // The item picture's top-left corner is its slot's.
    const formats::Rango& c = formats::kCasillasArticulo[static_cast<size_t>(s)];
    articulo.LoadFromFile(Ruta + formats::ImagenArticulo(CarpetaCatalogo, formats::kTamanoPagina,
                                                         Articulos.Strings(i)));
    lienzo.Draw(c.x1, c.y1, articulo);
    if (i < conMarca) {
      lienzo.Draw(c.x1 + kMarcaDx, c.y1 + kMarcaDy, i == elegido ? marcaElegido : marcaElegible);
    }
  }

  Memo.visible = false;
  // One copy, so a half-composed page is never seen.
  GetCanvas().DrawPage(std::move(pagina));
  Modo = mdCatalogo;
}

void TPantalla::DibujaProducto() {
  // Decoded over the pixels of the page before, so that turning pages takes no fresh memory
  // (a fresh full-screen bitmap is cleared and faulted in page by page first).
  platform::Bitmap& pagina = PaginaProducto;
  pagina.LoadFromFile(Ruta + formats::kFondoProducto);
  FotoProducto.LoadFromFile(Ruta + formats::ImagenArticulo(CarpetaCatalogo,
                                                           formats::kTamanoProducto,
                                                           Articulos.Strings(ArticuloActual)));
  pagina.GetCanvas().Draw(kProductoX, kProductoY, FotoProducto);
  const TRegistro& registro = *Articulos.Objects(ArticuloActual);

  // One copy, so a half-composed page is never seen.
  GetCanvas().Draw(0, 0, pagina);
  Memo.visible = true;
  Memo.ClearLines();
  Memo.AddLine(registro.Nombre);
  Memo.AddLine(registro.Descripcion);
  // Back to the first line, as after a fresh load, however far it was scrolled.
  for (int k = 0; k < kTeclasArriba; ++k) Memo.KeyDown(platform::Key::Up);
  Modo = mdProducto;
  Di("producto " + std::to_string(ArticuloActual), registro.Nombre);
}

}  // namespace brindock
