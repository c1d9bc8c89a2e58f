// Catalogue and product pages: slots, background, choice marks, the memo, and failures that
// leave the screen as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "support/harness.h"
#include "support/patterns.h"

namespace {

using brindock::TPantalla;
using catalogo::Decodifica;
using catalogo::Origen;

struct Casilla {
  int x, y;
};
constexpr Casilla kCasillas[4] = {{266, 133}, {436, 163}, {266, 273}, {436, 303}};

Origen En(TPantalla& p, int x, int y) {
  return Decodifica(p.GetCanvas().Pixel(x, y));
}

std::vector<platform::Color> Pixeles(TPantalla& p) {
  return p.BackingSurface().pixels;
}

enum class Marca { Ninguna, Elegible, Elegida };

struct CasoPagina {
  const char* titulo;
  int articulos;
  int primero;
  int barco, tabla;
  int en[4];  // item shown in each slot, -1 for an empty slot
  Marca marca[4];
};

TEST(CatalogoPaginas, SlotsBackgroundAndMarks) {
  using enum Marca;
  const std::vector<CasoPagina> casos = {
      {"Canoes", 5, 0, 0, 0, {0, 1, 2, 3}, {Ninguna, Ninguna, Ninguna, Ninguna}},
      {"Canoes", 5, 4, 0, 0, {4, -1, -1, -1}, {Ninguna, Ninguna, Ninguna, Ninguna}},
      {"Canoes", 0, 0, 0, 0, {-1, -1, -1, -1}, {Ninguna, Ninguna, Ninguna, Ninguna}},
      {"Boats", 6, 0, 1, 0, {0, 1, 2, 3}, {Elegible, Elegida, Elegible, Ninguna}},
      {"Boats", 6, 4, 4, 0, {4, 5, -1, -1}, {Ninguna, Ninguna, Ninguna, Ninguna}},
      {"boats", 6, 0, 1, 0, {0, 1, 2, 3}, {Ninguna, Ninguna, Ninguna, Ninguna}},
      {"Wakeboard", 8, 0, 0, 7, {0, 1, 2, 3}, {Elegible, Elegible, Elegible, Elegible}},
      {"Wakeboard", 8, 4, 0, 7, {4, 5, 6, 7}, {Elegible, Ninguna, Ninguna, Ninguna}},
      {"Wakeboard", 8, 4, 0, 4, {4, 5, 6, 7}, {Elegida, Ninguna, Ninguna, Ninguna}},
      {"Wakeboard", 8, 0, 5, 2, {0, 1, 2, 3}, {Elegible, Elegible, Elegida, Elegible}},
  };
  for (const CasoPagina& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + " first " + std::to_string(c.primero));
    fixture::Harness e;
    e.OpenCatalogue(c.titulo);
    TPantalla& p = e.Screen();
    for (int i = 0; i < c.articulos; ++i) e.AddPatternItem("k" + std::to_string(i), "N");
    p.PrimerArticulo = c.primero;
    p.BarcoElegido = c.barco;
    p.TablaElegida = c.tabla;
    p.Modo = brindock::mdProducto;
    p.Memo.visible = true;
    p.GetCanvas().Draw(0, 0, catalogo::Patron(640, 480, catalogo::kProducto));

    p.DibujaCatalogo();

    EXPECT_EQ(p.Modo, brindock::mdCatalogo);
    EXPECT_FALSE(p.Memo.visible);
    // The whole old screen is replaced.
    EXPECT_EQ(En(p, 0, 0), (Origen{catalogo::kFondo, 0, 0}));
    EXPECT_EQ(En(p, 639, 479), (Origen{catalogo::kFondo, 639, 479}));
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE("slot " + std::to_string(s));
      const auto [x, y] = kCasillas[s];
      const int w = catalogo::kArticuloAncho, h = catalogo::kArticuloAlto;
      if (c.en[s] < 0) {
        EXPECT_EQ(En(p, x + 10, y + 10), (Origen{catalogo::kFondo, x + 10, y + 10}));
      } else {
        const int tag = catalogo::kArticulo0 + c.en[s];
        EXPECT_EQ(En(p, x + 10, y + 10), (Origen{tag, 10, 10}));
        EXPECT_EQ(En(p, x + w - 1, y + h - 1), (Origen{tag, w - 1, h - 1}));
        // Drawn at its own size.
        EXPECT_EQ(En(p, x + w, y + h), (Origen{catalogo::kFondo, x + w, y + h}));
      }
      // The mark sits 18 left and 5 up, over the item's corner.
      const int mx = x - 18, my = y - 5;
      switch (c.marca[s]) {
        case Ninguna:
          EXPECT_EQ(En(p, mx, my), (Origen{catalogo::kFondo, mx, my}));
          break;
        case Elegible:
          EXPECT_EQ(En(p, mx, my), (Origen{catalogo::kLed0, 0, 0}));
          EXPECT_EQ(En(p, x + 1, y + 1), (Origen{catalogo::kLed0, 19, 6}));
          break;
        case Elegida:
          EXPECT_EQ(En(p, mx, my), (Origen{catalogo::kLed1, 0, 0}));
          EXPECT_EQ(En(p, x + 1, y + 1), (Origen{catalogo::kLed1, 19, 6}));
          break;
      }
    }
  }
}

TEST(CatalogoPaginas, ProductPageAndItsMemo) {
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  std::string larga;
  for (int i = 0; i < 40; ++i) larga += "A long description of a boat that wraps. ";
  e.AddPatternItem("k0", "Red Kayak");
  e.AddPatternItem("k1", "Blue Canoe", larga);
  e.AddPatternItem("k2", "Green Raft", "Short.");
  p.ArticuloActual = 1;

  p.DibujaProducto();

  EXPECT_EQ(p.Modo, brindock::mdProducto);
  EXPECT_EQ(En(p, 0, 0), (Origen{catalogo::kProducto, 0, 0}));
  EXPECT_EQ(En(p, 71, 121), (Origen{catalogo::kArticulo0 + 1, 0, 0}));
  EXPECT_EQ(En(p, 71 + catalogo::kProductoAncho - 1, 121 + catalogo::kProductoAlto - 1),
            (Origen{catalogo::kArticulo0 + 1, catalogo::kProductoAncho - 1,
                    catalogo::kProductoAlto - 1}));
  EXPECT_EQ(En(p, 71 + catalogo::kProductoAncho, 121),
            (Origen{catalogo::kProducto, 71 + catalogo::kProductoAncho, 121}));
  EXPECT_TRUE(p.Memo.visible);
  EXPECT_EQ(p.Memo.Lines(), (std::vector<std::string>{"Blue Canoe", larga}));
  EXPECT_EQ(p.Memo.TopLine(), 0);
  EXPECT_EQ(p.Memo.CaretLine(), 0);

  // Scrolled down, then drawn again (a repaint): back at the top.
  for (int i = 0; i < 6; ++i) p.Memo.KeyDown(platform::Key::Down);
  ASSERT_GT(p.Memo.TopLine(), 0);
  p.DibujaProducto();
  EXPECT_EQ(p.Memo.TopLine(), 0);
  EXPECT_EQ(p.Memo.CaretLine(), 0);

  // The next product replaces both lines.
  p.ArticuloActual = 2;
  p.DibujaProducto();
  EXPECT_EQ(p.Memo.Lines(), (std::vector<std::string>{"Green Raft", "Short."}));
  EXPECT_EQ(En(p, 71, 121), (Origen{catalogo::kArticulo0 + 2, 0, 0}));

  // Turning product pages takes no fresh memory: each page is composed in memory kept from
  // the page before and copied onto the screen's own pixels.
  const platform::Color* pixeles = p.GetCanvas().GetSurface().pixels.data();
  p.ArticuloActual = 0;
  p.DibujaProducto();
  EXPECT_EQ(p.GetCanvas().GetSurface().pixels.data(), pixeles);
  EXPECT_EQ(En(p, 71, 121), (Origen{catalogo::kArticulo0, 0, 0}));
  EXPECT_EQ(En(p, 0, 0), (Origen{catalogo::kProducto, 0, 0}));
}

// Every call reads its pictures from disk: a picture changed in between shows.
TEST(CatalogoPaginas, PicturesAreReadAtEveryCall) {
  fixture::Harness e;
  e.OpenCatalogue("Canoes");
  TPantalla& p = e.Screen();
  e.AddPatternItem("k0", "N");
  p.DibujaCatalogo();
  ASSERT_EQ(En(p, 266, 133), (Origen{catalogo::kArticulo0, 0, 0}));
  catalogo::EscribePatron(e.store, "database/Canoes/size1/k0.grf", catalogo::kArticuloAncho,
                          catalogo::kArticuloAlto, 30);
  p.DibujaCatalogo();
  EXPECT_EQ(En(p, 266, 133), (Origen{30, 0, 0}));

  p.ArticuloActual = 0;
  p.DibujaProducto();
  ASSERT_EQ(En(p, 71, 121), (Origen{catalogo::kArticulo0, 0, 0}));
  catalogo::EscribePatron(e.store, "rooms/product.grf", 640, 480, 31);
  p.DibujaProducto();
  EXPECT_EQ(En(p, 0, 0), (Origen{31, 0, 0}));
}

struct CasoFallo {
  const char* nombre;
  bool producto;      // DibujaProducto, else DibujaCatalogo
  const char* borra;  // a file of the store removed before the call ("" for none)
  bool fantasma;      // the item on show has a key without pictures
};

// A picture that cannot be loaded: nothing of the new page reaches the screen, and the mode
// and the memo stay as they were.
TEST(CatalogoPaginas, MissingPictureLeavesThePageAsItWas) {
  const std::vector<CasoFallo> casos = {
      {"item picture of a catalogue page", false, "", true},
      {"choosable mark, also where no mark shows", false, "misc/led0.grf", false},
      {"chosen mark", false, "misc/led1.grf", false},
      {"product picture", true, "", true},
      {"product page background", true, "rooms/product.grf", false},
  };
  for (const CasoFallo& c : casos) {
    SCOPED_TRACE(c.nombre);
    fixture::Harness e;
    e.OpenCatalogue("Canoes");
    TPantalla& p = e.Screen();
    e.AddPatternItem("k0", "Red Kayak");
    e.AddPatternItem("k1", "Blue Canoe");
    // On screen before: a product page for the catalogue case, a catalogue page otherwise.
    if (c.producto) {
      p.DibujaCatalogo();
    } else {
      p.ArticuloActual = 0;
      p.DibujaProducto();
    }
    if (c.fantasma) p.Articulos.Add("ghost", std::make_unique<brindock::TRegistro>());
    if (*c.borra) e.store.Remove(c.borra);
    p.ArticuloActual = p.Articulos.Count() - 1;
    p.PrimerArticulo = 0;
    const brindock::TModo modo = p.Modo;
    const bool memoVisible = p.Memo.visible;
    const std::vector<std::string> lineas = p.Memo.Lines();
    const std::vector<platform::Color> antes = Pixeles(p);

    EXPECT_THROW(c.producto ? p.DibujaProducto() : p.DibujaCatalogo(), platform::EFOpenError);

    EXPECT_EQ(p.Modo, modo);
    EXPECT_EQ(p.Memo.visible, memoVisible);
    EXPECT_EQ(p.Memo.Lines(), lineas);
    EXPECT_TRUE(Pixeles(p) == antes) << "the screen changed";
  }
}

}  // namespace
