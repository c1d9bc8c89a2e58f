// Pointer tracking on catalogue and product pages: the items, the page and product arrows,
// the description arrows, and the back, exit and web-pages buttons at the foot of the page.
// An element is drawn only when its flag changes; the click handler acts on the flags.
#include <array>
#include <string>

#include "formats/geometria.h"
#include "platform/pictures/geometry.h"
#include "screen/pantalla.h"
#include "voz/voz.h"

namespace brindock {
namespace {

using platform::Rect;

// Hit ranges are inclusive at both ends.
struct Zona {
  int x1, y1, x2, y2;
  bool Toca(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Articulo {
  bool TPantalla::*flag;
  Zona zona;
};
constexpr std::array<Articulo, 4> kArticulos{{
    {&TPantalla::SobreArticulo1, {266, 133, 396, 233}},
    {&TPantalla::SobreArticulo2, {436, 163, 566, 263}},
    {&TPantalla::SobreArticulo3, {266, 273, 396, 373}},
    {&TPantalla::SobreArticulo4, {436, 303, 566, 403}},
}};

// The foot buttons of these pages: lit from PanelLuz, restored from the page background.
struct Boton {
  formats::BotonPanel boton;
  bool TPantalla::*flag;
  Zona zona;
  bool necesitaHistorial;
  Rect luz;       // in PanelLuz
  Rect pantalla;  // on the screen
  const char* ayuda;
};
const std::array<Boton, 3> kBotones{{
    {formats::BotonPanel::Volver,
     &TPantalla::SobreVolver,
     {10, 438, 64, 481},
     true,
     {10, 63, 63, 106},
     {10, 438, 63, 481},
     "NULL"},
    {formats::BotonPanel::Salir,
     &TPantalla::SobreSalir,
     {69, 438, 123, 481},
     false,
     {69, 63, 123, 106},
     {69, 438, 123, 481},
     "Exit Zorbalin"},
    {formats::BotonPanel::Web,
     &TPantalla::SobreWeb,
     {128, 438, 182, 481},
     false,
     {128, 63, 182, 106},
     {128, 438, 182, 481},
     "Go to web pages"},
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
  Zona zona;
  platform::Bitmap TPantalla::*luz;
  platform::Bitmap TPantalla::*apagada;
  Rect origen;  // the next-product source is one row shorter than its place: stretched
  Rect pantalla;
};
const FlechaProducto kProductoAnterior{
    &TPantalla::SobreProductoAnterior, {589, 165, 638, 229}, &TPantalla::FlechasProductoLuz,
    &TPantalla::FlechasProducto,       {0, 0, 49, 64},       {589, 165, 638, 229}};
const FlechaProducto kProductoSiguiente{
    &TPantalla::SobreProductoSiguiente, {589, 230, 638, 294}, &TPantalla::FlechasProductoLuz,
    &TPantalla::FlechasProducto,        {0, 65, 49, 128},     {589, 230, 638, 294}};
const FlechaProducto kTextoArriba{
    &TPantalla::SobreTextoArriba, {526, 360, 550, 387}, &TPantalla::FlechasTextoLuz,
    &TPantalla::FlechasTexto,     {0, 0, 24, 27},       {526, 360, 550, 387}};
const FlechaProducto kTextoAbajo{
    &TPantalla::SobreTextoAbajo, {526, 388, 550, 414}, &TPantalla::FlechasTextoLuz,
    &TPantalla::FlechasTexto,    {0, 28, 24, 54},      {526, 388, 550, 414}};

}  // namespace

void TPantalla::SigueCatalogo(int X, int Y) {
  for (int k = 0; k < static_cast<int>(kArticulos.size()); ++k) {
    const Articulo& a = kArticulos[static_cast<size_t>(k)];
    const int i = PrimerArticulo + k;
    const bool toca = a.zona.Toca(X, Y) && i < Articulos.Count();
    bool& sobre = this->*a.flag;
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
    const bool toca = f.zona.Toca(X, Y);
    if (toca && disponible && !sobre) {
      GetCanvas().CopyRect(f.pantalla, (this->*f.luz).GetCanvas(), f.origen);
      Di(nombre, nombre);
      sobre = true;
    } else if (sobre && !toca) {
      GetCanvas().CopyRect(f.pantalla, (this->*f.apagada).GetCanvas(), f.origen);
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
    const bool toca = b.zona.Toca(X, Y);
    const bool disponible = !b.necesitaHistorial || !Historial.Empty();
    if (toca && disponible && !sobre) {
      sobre = true;
      GetCanvas().CopyRect(b.pantalla, PanelLuz.GetCanvas(), b.luz);
      MuestraAyuda(b.ayuda);
      Di("boton " + std::to_string(&b - kBotones.data()), NombreBoton(b.boton));
    } else if (sobre && !toca) {
      sobre = false;
      GetCanvas().CopyRect(b.pantalla, ImagenBase.GetCanvas(), b.pantalla);
    }
  }
}

}  // namespace brindock
