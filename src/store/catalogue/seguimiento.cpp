// Pointer tracking on catalogue and product pages: the items, the page and product arrows,
// the description arrows, and the back, exit and web-pages buttons at the foot of the page.
// An element is drawn only when its flag changes; the click handler acts on the flags.
#include <array>
#include <string>

#include "formats/geometria.h"
#include "formats/orden.h"
#include "platform/pictures/geometry.h"
#include "screen/pantalla.h"
#include "voz/voz.h"

namespace brindock {
namespace {

using platform::Rect;

// The items, in the order of the page's slots (formats::kCasillasArticulo).
constexpr std::array<bool TPantalla::*, 4> kSobreArticulo{
    &TPantalla::SobreArticulo1, &TPantalla::SobreArticulo2, &TPantalla::SobreArticulo3,
    &TPantalla::SobreArticulo4};

// The foot buttons of these pages (formats::kBotonesPie): lit from PanelLuz, restored from the
// page background.
struct Boton {
  const formats::BotonPie& sitio;
  bool TPantalla::*flag;
  bool necesitaHistorial;
  const char* ayuda;
};
const std::array<Boton, 3> kBotones{{
    {formats::kBotonesPie[0], &TPantalla::SobreVolver, true, formats::kNulo},
    {formats::kBotonesPie[1], &TPantalla::SobreSalir, false, "Exit Zorbalin"},
    {formats::kBotonesPie[2], &TPantalla::SobreWeb, false, "Go to web pages"},
}};

// A page arrow of the catalogue page: lit from Flechas, restored from the page background.
struct FlechaPagina {
  bool TPantalla::*flag;
  const formats::FlechaPagina& sitio;
  const char* rotulo;
};
const FlechaPagina kPaginaAnterior{&TPantalla::SobrePaginaAnterior, formats::kFlechaPaginaAnterior,
                                   "Previous page"};
const FlechaPagina kPaginaSiguiente{&TPantalla::SobrePaginaSiguiente,
                                    formats::kFlechaPaginaSiguiente, "Next page"};

// An arrow of the product page, lit and unlit from the same rectangle of a pair of pictures.
struct FlechaProducto {
  bool TPantalla::*flag;
  const formats::FlechaProducto& sitio;
  platform::Bitmap TPantalla::*luz;
  platform::Bitmap TPantalla::*apagada;
};
const FlechaProducto kProductoAnterior{&TPantalla::SobreProductoAnterior,
                                       formats::kFlechaProductoAnterior,
                                       &TPantalla::FlechasProductoLuz, &TPantalla::FlechasProducto};
const FlechaProducto kProductoSiguiente{
    &TPantalla::SobreProductoSiguiente, formats::kFlechaProductoSiguiente,
    &TPantalla::FlechasProductoLuz, &TPantalla::FlechasProducto};
const FlechaProducto kTextoArriba{&TPantalla::SobreTextoArriba, formats::kFlechaTextoArriba,
                                  &TPantalla::FlechasTextoLuz, &TPantalla::FlechasTexto};
const FlechaProducto kTextoAbajo{&TPantalla::SobreTextoAbajo, formats::kFlechaTextoAbajo,
                                 &TPantalla::FlechasTextoLuz, &TPantalla::FlechasTexto};

}  // namespace

void TPantalla::SigueCatalogo(int X, int Y) {
  for (int k = 0; k < static_cast<int>(formats::kCasillasArticulo.size()); ++k) {
    const int i = PrimerArticulo + k;
    const bool toca =
        formats::kCasillasArticulo[static_cast<size_t>(k)].Toca(X, Y) && i < Articulos.Count();
    bool& sobre = this->*kSobreArticulo[static_cast<size_t>(k)];
    if (toca && !sobre) {
      sobre = true;
      MuestraNombre(Articulos.Objects(i)->Nombre);
      Di("articulo " + std::to_string(i), Articulos.Objects(i)->Nombre);
    } else if (sobre && !toca) {
      sobre = false;
    }
  }

  ResaltaBotones(X, Y);

  // The lighting condition holds for lighting only: a lit arrow goes dark when left.
  const auto flecha = [&](const FlechaPagina& f, bool disponible) {
    bool& sobre = this->*f.flag;
    const bool toca = f.sitio.toca.Toca(X, Y);
    if (toca && disponible && !sobre) {
      MuestraRotulo(f.rotulo);
      Di(f.rotulo, f.rotulo);
      GetCanvas().CopyRect(f.sitio.pantalla, Flechas.GetCanvas(), f.sitio.luz);
      sobre = true;
    } else if (sobre && !toca) {
      GetCanvas().CopyRect(f.sitio.apagada, ImagenBase.GetCanvas(), f.sitio.apagada);
      sobre = false;
    }
  };
  flecha(kPaginaAnterior, PrimerArticulo > 3);
  flecha(kPaginaSiguiente, PrimerArticulo + 4 < Articulos.Count());

  if (!SobreArticulo1 && !SobreArticulo2 && !SobreArticulo3 && !SobreArticulo4 &&
      !SobrePaginaAnterior && !SobrePaginaSiguiente) {
    BorraRotulo();
  }
}

void TPantalla::SigueProducto(int X, int Y) {
  ResaltaBotones(X, Y);

  const auto flecha = [&](const FlechaProducto& f, bool disponible, const std::string& nombre) {
    bool& sobre = this->*f.flag;
    const bool toca = f.sitio.toca.Toca(X, Y);
    if (toca && disponible && !sobre) {
      GetCanvas().CopyRect(f.sitio.pantalla, (this->*f.luz).GetCanvas(), f.sitio.origen);
      Di(nombre, nombre);
      sobre = true;
    } else if (sobre && !toca) {
      GetCanvas().CopyRect(f.sitio.pantalla, (this->*f.apagada).GetCanvas(), f.sitio.origen);
      sobre = false;
    }
  };
  // Their names are said only: the page shows none.
  flecha(kProductoAnterior, ArticuloActual > 0, "Previous product");
  flecha(kProductoSiguiente, ArticuloActual < Articulos.Count() - 1, "Next product");
  flecha(kTextoArriba, true, "Description up");
  flecha(kTextoAbajo, true, "Description down");
}

void TPantalla::ResaltaBotones(int X, int Y) {
  // The same place whether or not the name panel is shown; the hints draw only with it.
  for (const Boton& b : kBotones) {
    bool& sobre = this->*b.flag;
    const bool toca = b.sitio.toca.Toca(X, Y);
    const bool disponible = !b.necesitaHistorial || !Historial.Empty();
    if (toca && disponible && !sobre) {
      sobre = true;
      GetCanvas().CopyRect(b.sitio.pantalla, PanelLuz.GetCanvas(), b.sitio.luz);
      MuestraAyuda(b.ayuda);
      Di("boton " + std::to_string(&b - kBotones.data()), NombreBoton(b.sitio.boton));
    } else if (sobre && !toca) {
      sobre = false;
      GetCanvas().CopyRect(b.sitio.pantalla, ImagenBase.GetCanvas(), b.sitio.pantalla);
    }
  }
}

}  // namespace brindock
