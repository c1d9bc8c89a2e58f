// Painting the screen by mode, zones lit and unlit, and the name panel slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ficheros.h"
#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "platform/text/text_drawing.h"
#include "rotulos/fonter.h"
#include "rutas/rutas.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::kPanel;
using fixture::kRoomBack;
using fixture::kRoomBase;
using fixture::kRoomLit;
using platform::clWhite;

class PintadoTest : public fixture::HarnessTest {
 protected:
  void Blank() {
    Screen().GetCanvas().brush_color = clWhite;
    Screen().GetCanvas().FillRect(platform::Rect{0, 0, 640, 480});
  }
  // The panel offsets of the frames presented since `from`: column 10 of the strip shows the
  // panel's grey from the panel's top down; a frame with no grey there has the offset h.
  std::vector<int> Offsets(size_t from, int h) {
    std::vector<int> out;
    const auto& frames = Backend().frames;
    for (size_t i = from; i < frames.size(); ++i) {
      int y = 0;
      while (y < h && frames[i].At(10, 480 - h + y) != kPanel) ++y;
      out.push_back(y);
    }
    return out;
  }
};

TEST_F(PintadoTest, SkippedPaintDrawsNothingOnce) {
  TPantalla& p = Prepare();
  Blank();
  p.SaltaPintado = true;
  p.FormPaint();
  EXPECT_FALSE(p.SaltaPintado);
  EXPECT_EQ(Pixel(5, 5), clWhite);
  EXPECT_EQ(Pixel(10, 470), clWhite);
  p.FormPaint();
  EXPECT_EQ(Pixel(5, 5), kRoomBack);
}

TEST_F(PintadoTest, RoomRepaintComposesLitZonesAndReplaysTheSlide) {
  TPantalla& p = Prepare();
  p.Zonas.Objects(0)->Encendida = true;  // A: 100..149 x 100..139
  p.Zonas.Objects(1)->Marcada = true;    // B: 300..359 x 200..229
  ASSERT_TRUE(p.PanelVisible);
  Blank();
  const size_t from = Backend().frames.size();
  p.FormPaint();
  struct Px {
    int x, y;
    platform::Color c;
  };
  const Px expected[] = {
      {100, 100, kRoomLit},  {148, 138, kRoomLit},  {149, 120, kRoomBack}, {120, 139, kRoomBack},
      {99, 100, kRoomBack},  {300, 200, kRoomLit},  {358, 228, kRoomLit},  {359, 228, kRoomBack},
      {10, 400, kPanel},     {350, 375, kRoomBack},  // the panel's see-through corner
      {500, 470, kRoomBack},                         // right of the panel
  };
  for (const Px& e : expected) EXPECT_EQ(Pixel(e.x, e.y), e.c) << e.x << "," << e.y;
  EXPECT_TRUE(p.PanelVisible);
  EXPECT_EQ(Offsets(from, 112), (std::vector<int>{112, 96, 80, 64, 48, 32, 16, 0, 0}));
}

TEST_F(PintadoTest, SlideOffsetsFollowThePanelHeight) {
  struct Case {
    int h;
    std::vector<int> in;
    std::vector<int> out;
  };
  const Case cases[] = {
      {112, {112, 96, 80, 64, 48, 32, 16, 0, 0}, {0, 16, 32, 48, 64, 80, 96, 112, 112}},
      {110, {110, 94, 78, 62, 46, 30, 14, 0}, {0, 16, 32, 48, 64, 80, 96, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    store.WriteBmp("misc/panel0.grf", fixture::kPanelWidth, c.h, kPanel);
    TPantalla& p = Prepare();
    p.Titulo = "";
    p.PanelVisible = false;
    size_t from = Backend().frames.size();
    p.MuestraPanel();
    EXPECT_EQ(Offsets(from, c.h), c.in);
    EXPECT_TRUE(p.PanelVisible);

    from = Backend().frames.size();
    p.EscondePanel();
    // The slide frames, then the strip restored from the room's background.
    EXPECT_EQ(Offsets(from, c.h), c.out);
    EXPECT_FALSE(p.PanelVisible);
    EXPECT_EQ(Pixel(10, 479), kRoomBack);
    EXPECT_EQ(Pixel(10, 480 - c.h), kRoomBack);

    from = Backend().frames.size();
    p.EscondePanel();  // already out: nothing
    EXPECT_EQ(Backend().frames.size(), from);
  }
}

// Each slide frame is drawn in part (only the rows that moved); every frame presented must
// still be the whole frame: the screen as it was, with the strip redrawn from scratch.
TEST_F(PintadoTest, SlideFramesAreThoseOfAFullRedraw) {
  // A background whose every pixel differs from its neighbours, a panel with see-through
  // holes on its edges and inside, and a title: a row left stale or drawn from the wrong
  // offset shows in any of them.
  store.WriteBmp("rooms/OUTSIDE.grf", 640, 480, [](int x, int y) {
    return platform::Rgb(x & 255, (y * 3) & 255, (x * 7 + y * 13) & 255);
  });
  const std::string title = "Ab Cd\xD1";
  for (const int h : {112, 110}) {
    SCOPED_TRACE(h);
    store.WriteBmp("misc/panel0.grf", fixture::kPanelWidth, h, [](int x, int y) {
      const bool hole = y < 5 || x < 3 || ((x / 10 + y / 7) % 4 == 0);
      return hole ? platform::clFuchsia : platform::Rgb(200, (x + y) & 255, 60);
    });
    TPantalla& p = Prepare();
    p.Titulo = title;
    const platform::Bitmap& fondo = p.ImagenFondo;
    const platform::Rect franja{0, 480 - h, fixture::kPanelWidth, 480};
    TFuente fuente;
    CargaFuente(fuente, RutaRelativa(formats::kFuentesTira[0], p.Ruta));
    platform::Bitmap medida(1, 1);
    const int x = (130 - TextWidth(medida.GetCanvas().font, title)) / 2 + 20;

    struct Slide {
      bool entra;             // MuestraPanel, else EscondePanel
      std::vector<int> offs;  // the panel's offset in each frame
    };
    std::vector<int> in, out;
    for (int y = h; y >= 0; y -= 16) in.push_back(y);
    in.push_back(0);
    for (int y = 0; y <= h; y += 16) out.push_back(y);
    for (const Slide& slide : {Slide{true, in}, Slide{false, out}}) {
      SCOPED_TRACE(slide.entra ? "in" : "out");
      // Whatever was on the screen before stays outside the strip; inside, the first frame
      // must cover it.
      Blank();
      const platform::Surface antes = Screen().GetCanvas().GetSurface();
      p.PanelVisible = !slide.entra;
      const size_t from = Backend().frames.size();
      if (slide.entra)
        p.MuestraPanel();
      else
        p.EscondePanel();
      const auto& frames = Backend().frames;
      ASSERT_GE(frames.size() - from, slide.offs.size());
      for (size_t k = 0; k < slide.offs.size(); ++k) {
        const int y = slide.offs[k];
        platform::Bitmap tira(franja.Width(), h);
        tira.GetCanvas().CopyRect(platform::Rect{0, 0, franja.Width(), h}, fondo.GetCanvas(),
                                  franja);
        tira.GetCanvas().Draw(0, y, p.Panel);
        DibujaTexto(fuente, tira.GetCanvas(), x, y + 33, title);
        platform::Surface esperado = antes;
        platform::Canvas(&esperado).Draw(0, franja.top, tira);
        const platform::Surface& visto = frames[from + k];
        int distintos = 0;
        for (size_t i = 0; i < esperado.pixels.size(); ++i) {
          distintos += esperado.pixels[i] != visto.pixels[i];
        }
        EXPECT_EQ(distintos, 0) << "frame " << k << " (offset " << y << ")";
      }
    }
    LiberaFuente(fuente);
  }
}

TEST_F(PintadoTest, TitleIsPlacedByItsWidthInTheDefaultFont) {
  TPantalla& p = Prepare();
  for (const std::string title : {"A", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}) {
    SCOPED_TRACE(title);
    platform::Bitmap fresh(1, 1);
    const int w = TextWidth(fresh.GetCanvas().font, title);
    const int x = (130 - w) / 2 + 20;
    if (title.size() > 1) {
      ASSERT_LT(x, 0) << "the long title must start left of the screen";
    }
    p.Titulo = title;
    p.PanelVisible = false;
    p.MuestraPanel();
    const int top = 480 - fixture::kPanelHeight + 33;
    // Each A is 8 columns wide and moves the pen by 6: the last one ends at x + 6 (n - 1) + 8.
    const int end = x + 6 * (static_cast<int>(title.size()) - 1) + 8;
    EXPECT_EQ(Pixel(end - 1, top + 1), fixture::StripCellColor(11));
    EXPECT_EQ(Pixel(end, top + 1), kPanel);
    if (title.size() == 1) {  // starts inside the screen
      EXPECT_EQ(Pixel(x, top), fixture::kStripTopRow);
      EXPECT_EQ(Pixel(x - 1, top + 1), kPanel);
    }
  }
}

// The strip font is kept from slide to slide, but a file written since is read again.
TEST_F(PintadoTest, SlideReadsTheStripFontAgainWhenItsFileChanges) {
  TPantalla& p = Prepare();
  p.Titulo = "A";
  platform::Bitmap fresh(1, 1);
  const int x = (130 - TextWidth(fresh.GetCanvas().font, p.Titulo)) / 2 + 20;
  const int top = 480 - fixture::kPanelHeight + 33;
  for (const int ancho : {8, 12, 8}) {
    SCOPED_TRACE(ancho);
    store.WriteStripFont("misc/carlisle.ftf", std::vector<int>(98, ancho), 16);
    p.PanelVisible = false;
    p.MuestraPanel();
    // The A (cell 11) is as wide as the cells of the file as it is now.
    EXPECT_EQ(Pixel(x + ancho - 1, top + 1), fixture::StripCellColor(11));
    EXPECT_EQ(Pixel(x + ancho, top + 1), kPanel);
  }
}

TEST_F(PintadoTest, MissingStripFontStopsTheSlideBeforeDrawing) {
  TPantalla& p = Prepare();
  store.Remove("misc/carlisle.ftf");
  p.PanelVisible = false;
  const size_t from = Backend().frames.size();
  EXPECT_THROW(p.MuestraPanel(), platform::EFOpenError);
  EXPECT_FALSE(p.PanelVisible);
  p.PanelVisible = true;
  EXPECT_THROW(p.EscondePanel(), platform::EFOpenError);
  EXPECT_TRUE(p.PanelVisible);
  EXPECT_EQ(Backend().frames.size(), from);
}

TEST_F(PintadoTest, PictureAndPopUpModesDrawTheUnlitRoomAndItsLitZones) {
  for (TModo mode : {mdImagen, mdVentana}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TPantalla& p = Prepare();
    p.Zonas.Objects(0)->Marcada = true;
    p.Modo = mode;
    Blank();
    const size_t from = Backend().frames.size();
    p.FormPaint();
    EXPECT_EQ(Pixel(5, 5), kRoomBase);
    EXPECT_EQ(Pixel(10, 470), kRoomBase);  // no panel
    EXPECT_EQ(Pixel(100, 100), kRoomLit);
    EXPECT_EQ(Pixel(149, 139), kRoomBase);
    EXPECT_EQ(Pixel(310, 210), kRoomBase);
    EXPECT_EQ(Backend().frames.size(), from);  // no slide
  }
}

TEST_F(PintadoTest, PanelDoesNotSlideInAPopUp) {
  TPantalla& p = Prepare();
  p.Modo = mdVentana;
  p.PanelVisible = false;
  const size_t from = Backend().frames.size();
  p.MuestraPanel();
  EXPECT_FALSE(p.PanelVisible);
  EXPECT_EQ(Backend().frames.size(), from);
}

TEST_F(PintadoTest, DibujaZonaCopiesTheBlockWithoutItsLastColumnAndRow) {
  TPantalla& p = Prepare();
  TZona z;
  z.X1 = 20;
  z.Y1 = 30;
  z.X2 = 25;
  z.Y2 = 33;
  Blank();
  p.DibujaZona(z, true);
  EXPECT_EQ(Pixel(20, 30), kRoomLit);
  EXPECT_EQ(Pixel(24, 32), kRoomLit);
  EXPECT_EQ(Pixel(25, 32), clWhite);
  EXPECT_EQ(Pixel(24, 33), clWhite);
  EXPECT_EQ(Pixel(19, 30), clWhite);
  p.DibujaZona(z, false);
  EXPECT_EQ(Pixel(20, 30), kRoomBase);
  // A zone one pixel wide, or of width 0, copies nothing.
  Blank();
  for (int x2 : {20, 19}) {
    z.X2 = x2;
    p.DibujaZona(z, true);
  }
  EXPECT_EQ(Pixel(20, 30), clWhite);
  EXPECT_EQ(Pixel(19, 30), clWhite);
}

}  // namespace
}  // namespace brindock
