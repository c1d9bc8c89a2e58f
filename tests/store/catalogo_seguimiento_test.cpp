// Pointer tracking on catalogue and product pages: paths of pointer positions, with the flags,
// the lit or unlit elements and the title-strip text expected after each step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/window/input.h"
#include "support/harness.h"
#include "support/patterns.h"

namespace {

using brindock::TPantalla;
using catalogo::Decodifica;
using catalogo::Origen;
using platform::Rect;

struct Bandera {
  const char* nombre;
  bool TPantalla::*campo;
};
const std::vector<Bandera> kBanderas = {
    {"Art1", &TPantalla::SobreArticulo1},
    {"Art2", &TPantalla::SobreArticulo2},
    {"Art3", &TPantalla::SobreArticulo3},
    {"Art4", &TPantalla::SobreArticulo4},
    {"PagAnt", &TPantalla::SobrePaginaAnterior},
    {"PagSig", &TPantalla::SobrePaginaSiguiente},
    {"ProdAnt", &TPantalla::SobreProductoAnterior},
    {"ProdSig", &TPantalla::SobreProductoSiguiente},
    {"Arriba", &TPantalla::SobreTextoArriba},
    {"Abajo", &TPantalla::SobreTextoAbajo},
    {"Volver", &TPantalla::SobreVolver},
    {"Salir", &TPantalla::SobreSalir},
    {"Web", &TPantalla::SobreWeb},
    {"Boton1", &TPantalla::SobreBoton1},
    {"Boton2", &TPantalla::SobreBoton2},
    {"Boton3", &TPantalla::SobreBoton3},
    {"Boton4", &TPantalla::SobreBoton4},
};

std::set<std::string> Activas(const TPantalla& p) {
  std::set<std::string> s;
  for (const Bandera& b : kBanderas)
    if (p.*b.campo) s.insert(b.nombre);
  return s;
}

// A screen pixel of an element, with what it shows lit and unlit.
struct Sonda {
  int x, y;
  Origen luz, apagada;
};
struct Elemento {
  const char* bandera;
  std::vector<Sonda> sondas;
};

using catalogo::kFlechas;
using catalogo::kFondo;
using catalogo::kPanelLuz;
using catalogo::kProd;
using catalogo::kProdLuz;
using catalogo::kTexto;
using catalogo::kTextoLuz;

// Corners of each element's screen rectangle.
const std::vector<Elemento> kBotones = {
    {"Volver",
     {{10, 438, {kPanelLuz, 10, 63}, {kFondo, 10, 438}},
      {62, 479, {kPanelLuz, 62, 104}, {kFondo, 62, 479}}}},
    {"Salir",
     {{69, 438, {kPanelLuz, 69, 63}, {kFondo, 69, 438}},
      {122, 479, {kPanelLuz, 122, 104}, {kFondo, 122, 479}}}},
    {"Web",
     {{128, 438, {kPanelLuz, 128, 63}, {kFondo, 128, 438}},
      {181, 479, {kPanelLuz, 181, 104}, {kFondo, 181, 479}}}},
};
const std::vector<Elemento> kFlechasPagina = {
    {"PagAnt",
     {{600, 86, {kFlechas, 0, 86}, {kFondo, 600, 86}},
      {638, 151, {kFlechas, 38, 151}, {kFondo, 638, 151}},
      // Left of the lit arrow: restored, never lit.
      {595, 86, {kFondo, 595, 86}, {kFondo, 595, 86}}}},
    {"PagSig",
     {{600, 421, {kFlechas, 0, 421}, {kFondo, 600, 421}},
      {638, 478, {kFlechas, 38, 478}, {kFondo, 638, 478}},
      {599, 478, {kFondo, 599, 478}, {kFondo, 599, 478}}}},
};
const std::vector<Elemento> kFlechasProducto = {
    {"ProdAnt",
     {{589, 165, {kProdLuz, 0, 0}, {kProd, 0, 0}},
      {637, 228, {kProdLuz, 48, 63}, {kProd, 48, 63}}}},
    {"ProdSig",
     {{589, 230, {kProdLuz, 0, 65}, {kProd, 0, 65}},
      {637, 293, {kProdLuz, 48, 127}, {kProd, 48, 127}}}},
    {"Arriba",
     {{526, 360, {kTextoLuz, 0, 0}, {kTexto, 0, 0}},
      {549, 386, {kTextoLuz, 23, 26}, {kTexto, 23, 26}}}},
    {"Abajo",
     {{526, 388, {kTextoLuz, 0, 28}, {kTexto, 0, 28}},
      {549, 413, {kTextoLuz, 23, 53}, {kTexto, 23, 53}}}},
};

// What the title strip shows.
enum class Tira { Vacia, Nombre, Rotulo };
struct Paso {
  int x, y;
  std::set<std::string> banderas;
  Tira tira = Tira::Vacia;
  std::string texto = "";
};

// The area that BorraRotulo restores; every title text draws over it.
constexpr Rect kTira{2, 414, 195, 431};

std::vector<platform::Color> Region(const platform::Canvas& c, const Rect& r) {
  std::vector<platform::Color> v;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) v.push_back(c.Pixel(x, y));
  return v;
}

// The strip as `muestra` leaves it on a clean background, the screen left as it was.
std::vector<platform::Color> Referencia(TPantalla& p,
                                        void (TPantalla::*muestra)(const std::string&),
                                        const std::string& texto) {
  const Rect todo{0, 0, 640, 480};
  platform::Bitmap guardada(640, 480);
  guardada.GetCanvas().CopyRect(todo, p.GetCanvas(), todo);
  const bool visible = p.RotuloVisible;
  p.GetCanvas().CopyRect(kTira, p.ImagenBase.GetCanvas(), kTira);
  p.RotuloVisible = false;
  (p.*muestra)(texto);
  std::vector<platform::Color> v = Region(p.GetCanvas(), kTira);
  p.GetCanvas().CopyRect(todo, guardada.GetCanvas(), todo);
  p.RotuloVisible = visible;
  return v;
}

void Recorre(fixture::Harness& e, const std::vector<Paso>& pasos,
             const std::vector<Elemento>& elementos) {
  TPantalla& p = e.Screen();
  const std::vector<platform::Color> vacia = Region(p.ImagenBase.GetCanvas(), kTira);
  for (size_t n = 0; n < pasos.size(); ++n) {
    const Paso& paso = pasos[n];
    SCOPED_TRACE("step " + std::to_string(n) + " at (" + std::to_string(paso.x) + ", " +
                 std::to_string(paso.y) + ")");
    std::vector<platform::Color> esperada = vacia;
    if (paso.tira == Tira::Nombre) esperada = Referencia(p, &TPantalla::MuestraNombre, paso.texto);
    if (paso.tira == Tira::Rotulo) esperada = Referencia(p, &TPantalla::MuestraRotulo, paso.texto);
    // A text that draws like the empty strip would prove nothing.
    if (paso.tira != Tira::Vacia) {
      ASSERT_NE(esperada, vacia) << paso.texto << " draws nothing";
    }

    // Through the screen's dispatcher, which picks the page's tracking by the mode.
    p.SigueRaton(paso.x, paso.y);

    EXPECT_EQ(Activas(p), paso.banderas);
    EXPECT_EQ(e.Backend().cursor,
              paso.banderas.empty() ? platform::crDefault : platform::crHandPoint);
    for (const Elemento& el : elementos) {
      const bool encendido = paso.banderas.count(el.bandera) > 0;
      for (const Sonda& s : el.sondas) {
        EXPECT_EQ(Decodifica(p.GetCanvas().Pixel(s.x, s.y)), encendido ? s.luz : s.apagada)
            << el.bandera << " at (" << s.x << ", " << s.y << ")";
      }
    }
    EXPECT_TRUE(Region(p.GetCanvas(), kTira) == esperada)
        << "title strip is not " << (paso.tira == Tira::Vacia ? "empty" : paso.texto);
  }
}

void SeisArticulos(fixture::Harness& e) {
  e.AddPatternItem("k0", "Red Kayak");
  e.AddPatternItem("k1", "Blue Canoe");
  e.AddPatternItem("k2", "Raft");
  e.AddPatternItem("k3", "Dinghy");
  e.AddPatternItem("k4", "Wide Pontoon");
  e.AddPatternItem("k5", "NULL");  // shows no name, but still lights
}

std::vector<Elemento> Une(std::vector<Elemento> a, const std::vector<Elemento>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CatalogoSeguimiento, FirstCataloguePageWithoutHistory) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  SeisArticulos(e);
  // The page as the catalogue opens it: the first items, nothing to go back to.
  ASSERT_EQ(e.Screen().PrimerArticulo, 0);
  ASSERT_EQ(e.Screen().Historial.Count(), 0);
  using enum Tira;
  Recorre(e,
          {
              {300, 150, {"Art1"}, Nombre, "Red Kayak"},
              {266, 133, {"Art1"}, Nombre, "Red Kayak"},
              {396, 233, {"Art1"}, Nombre, "Red Kayak"},
              {397, 233, {}},
              {436, 163, {"Art2"}, Nombre, "Blue Canoe"},
              {300, 300, {"Art3"}, Nombre, "Raft"},
              {566, 403, {"Art4"}, Nombre, "Dinghy"},
              {567, 403, {}},
              {620, 100, {}},  // no previous page
              {620, 450, {"PagSig"}, Rotulo, "Next page"},
              {639, 479, {"PagSig"}, Rotulo, "Next page"},
              {594, 479, {}},
              {595, 421, {"PagSig"}, Rotulo, "Next page"},
              {500, 380, {"Art4"}, Nombre, "Dinghy"},  // straight from the arrow to an item
              {30, 450, {}},                           // back: nowhere to go
              {100, 450, {"Salir"}},
              {150, 450, {"Web"}},
              {183, 450, {}},
          },
          Une(kBotones, kFlechasPagina));
}

TEST(CatalogoSeguimiento, LastCataloguePageWithHistory) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  SeisArticulos(e);
  TPantalla& p = e.Screen();
  p.PrimerArticulo = 4;
  p.Historial.Add("INSIDE");
  using enum Tira;
  Recorre(e,
          {
              {620, 100, {"PagAnt"}, Rotulo, "Previous page"},
              {595, 86, {"PagAnt"}, Rotulo, "Previous page"},
              {639, 151, {"PagAnt"}, Rotulo, "Previous page"},
              {639, 152, {}},
              {620, 450, {}},  // no next page
              {300, 150, {"Art1"}, Nombre, "Wide Pontoon"},
              {436, 163, {"Art2"}},  // "NULL": the name is erased
              {300, 300, {}},        // empty slots
              {500, 350, {}},
              {30, 450, {"Volver"}},
              {64, 479, {"Volver"}},
              {65, 479, {}},
              {69, 479, {"Salir"}},
          },
          Une(kBotones, kFlechasPagina));
}

// The product page: first and last products, description arrows, back only with history.
TEST(CatalogoSeguimiento, ProductPage) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  SeisArticulos(e);
  TPantalla& p = e.Screen();
  p.Modo = brindock::mdProducto;
  // The page as drawn: the background with the arrows unlit.
  p.GetCanvas().CopyRect({589, 165, 638, 229}, p.FlechasProducto.GetCanvas(), {0, 0, 49, 64});
  p.GetCanvas().CopyRect({589, 230, 638, 294}, p.FlechasProducto.GetCanvas(), {0, 65, 49, 128});
  p.GetCanvas().CopyRect({526, 360, 550, 414}, p.FlechasTexto.GetCanvas(), {0, 0, 24, 54});
  const auto elementos = Une(kBotones, kFlechasProducto);

  {
    SCOPED_TRACE("first product, no history");
    p.ArticuloActual = 0;
    Recorre(e,
            {
                {600, 200, {}},
                {600, 260, {"ProdSig"}},
                {589, 230, {"ProdSig"}},
                {638, 294, {"ProdSig"}},
                {639, 294, {}},
                {530, 370, {"Arriba"}},
                {530, 388, {"Abajo"}},  // straight from up to down
                {550, 414, {"Abajo"}},
                {551, 414, {}},
                {30, 450, {}},
                {100, 450, {"Salir"}},
                {300, 450, {}},
            },
            elementos);
  }
  {
    SCOPED_TRACE("last product, with history");
    p.ArticuloActual = 5;
    p.Historial.Add("INSIDE");
    Recorre(e,
            {
                {600, 260, {}},
                {600, 200, {"ProdAnt"}},
                {589, 165, {"ProdAnt"}},
                {638, 229, {"ProdAnt"}},
                {638, 230, {}},
                {10, 438, {"Volver"}},
                {540, 400, {"Abajo"}},
            },
            elementos);
  }
  {
    SCOPED_TRACE("a single product: description arrows still light");
    p.Articulos.Clear();
    e.AddPatternItem("k0", "Red Kayak", "");
    p.ArticuloActual = 0;
    Recorre(e, {{600, 200, {}}, {600, 260, {}}, {530, 370, {"Arriba"}}, {530, 400, {"Abajo"}}},
            elementos);
  }
}

// The next-product arrow's 63 source rows are stretched over its 64 screen rows, lit and unlit.
TEST(CatalogoSeguimiento, NextProductArrowIsStretched) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  SeisArticulos(e);
  TPantalla& p = e.Screen();
  p.Modo = brindock::mdProducto;
  p.ArticuloActual = 0;
  const Rect pantalla{589, 230, 638, 294};
  for (const bool luz : {true, false}) {
    SCOPED_TRACE(luz ? "lit" : "unlit");
    p.SigueProducto(luz ? 600 : 0, luz ? 260 : 0);
    ASSERT_EQ(p.SobreProductoSiguiente, luz);
    int anterior = 64;
    int repetidas = 0;
    for (int y = pantalla.top; y < pantalla.bottom; ++y) {
      for (int x = pantalla.left; x < pantalla.right; ++x) {
        const Origen o = Decodifica(p.GetCanvas().Pixel(x, y));
        ASSERT_EQ(o.tag, luz ? kProdLuz : kProd) << x << ", " << y;
        ASSERT_EQ(o.x, x - pantalla.left);
        ASSERT_GE(o.y, 65);
        ASSERT_LT(o.y, 128);
      }
      const int fila = Decodifica(p.GetCanvas().Pixel(pantalla.left, y)).y;
      ASSERT_TRUE(fila == anterior + 1 || fila == anterior) << "row " << y;
      repetidas += fila == anterior;
      anterior = fila;
    }
    EXPECT_EQ(Decodifica(p.GetCanvas().Pixel(pantalla.left, pantalla.top)).y, 65);
    EXPECT_EQ(anterior, 127);
    EXPECT_EQ(repetidas, 1);
    // Nothing around the arrow is touched.
    for (const auto& [x, y] : {std::pair{588, 260}, {638, 260}, {600, 294}}) {
      EXPECT_EQ(Decodifica(p.GetCanvas().Pixel(x, y)), (Origen{kFondo, x, y}));
    }
  }
}

// The lighting condition is tested for lighting only, and moving within a lit element or
// outside every element draws nothing.
TEST(CatalogoSeguimiento, LitArrowStaysUntilLeftAndIsNotRedrawn) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  SeisArticulos(e);
  TPantalla& p = e.Screen();
  p.SigueCatalogo(620, 450);
  ASSERT_TRUE(p.SobrePaginaSiguiente);
  p.PrimerArticulo = 4;  // no page beyond any more
  constexpr platform::Color kMarca = platform::Rgb(1, 2, 3);
  p.GetCanvas().SetPixel(610, 440, kMarca);
  p.GetCanvas().SetPixel(100, 20, kMarca);
  p.SigueCatalogo(625, 455);
  EXPECT_TRUE(p.SobrePaginaSiguiente);
  EXPECT_EQ(p.GetCanvas().Pixel(610, 440), kMarca);
  p.SigueCatalogo(100, 20);
  EXPECT_FALSE(p.SobrePaginaSiguiente);
  EXPECT_EQ(Decodifica(p.GetCanvas().Pixel(610, 440)), (Origen{kFondo, 610, 440}));
  EXPECT_EQ(p.GetCanvas().Pixel(100, 20), kMarca);

  // The same for a button and a product arrow.
  p.Modo = brindock::mdProducto;
  p.ArticuloActual = 1;
  p.SigueProducto(600, 200);
  ASSERT_TRUE(p.SobreProductoAnterior);
  p.ArticuloActual = 0;
  p.GetCanvas().SetPixel(600, 200, kMarca);
  p.SigueProducto(601, 201);
  EXPECT_TRUE(p.SobreProductoAnterior);
  EXPECT_EQ(p.GetCanvas().Pixel(600, 200), kMarca);
  p.SigueProducto(100, 20);
  EXPECT_FALSE(p.SobreProductoAnterior);
  EXPECT_EQ(Decodifica(p.GetCanvas().Pixel(600, 200)), (Origen{kProd, 11, 35}));
}

// The foot buttons show their hints only while the name panel is shown.
TEST(CatalogoSeguimiento, ButtonHintsOnlyWithThePanel) {
  struct Caso {
    bool panel;
    int x, y;
    bool ayuda;
  };
  const std::vector<Caso> casos = {
      {true, 100, 450, true},  // "Exit Zorbalin"
      {true, 150, 450, true},  // "Go to web pages"
      {true, 30, 450, false},  // back: "NULL" erases
      {false, 100, 450, false}, {false, 150, 450, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.x) + (c.panel ? " with the panel" : " without the panel"));
    fixture::Harness e;
    e.OpenCatalogue("Canoes");
    TPantalla& p = e.Screen();
    p.Historial.Add("INSIDE");
    p.PanelVisible = c.panel;
    p.AyudaVisible = false;
    p.SigueCatalogo(c.x, c.y);
    EXPECT_EQ(p.AyudaVisible, c.ayuda);
  }
}

}  // namespace
