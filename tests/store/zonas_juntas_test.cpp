// Passes over many zones at once against the same zones drawn one by one in list order, over
// pictures whose every pixel differs from its neighbours: random overlapping zones, zones off
// the screen or of no size, the hint line drawn between the zones that light, and rooms of
// very many full-screen zones.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "screen/bloques.h"
#include "support/harness.h"

namespace brindock {
namespace {

platform::Bitmap Ruido(int w, int h, unsigned semilla) {
  platform::Bitmap b(w, h);
  std::mt19937 azar(semilla);
  for (platform::Color& c : b.GetSurface().pixels) c = azar() & 0xFFFFFFu;
  return b;
}

const char* const kAyudas[] = {"NULL", "Door", "Ship's bell, jig & quay",
                               "A hint long enough to run past the panel's right end and off "
                               "the screen, with Wide Letters WWWWWWWWWWWWWWWWWWWWWWWWWWWW"};

TZona ZonaAlAzar(std::mt19937& azar, int px, int py) {
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  TZona z;
  if (entre(0, 1)) {  // one that holds the point
    z.X1 = px - entre(0, 400);
    z.Y1 = py - entre(0, 400);
    z.X2 = px + entre(0, 400);
    z.Y2 = py + entre(0, 400);
  } else {
    z.X1 = entre(-60, 700);
    z.Y1 = entre(-60, 540);
    z.X2 = z.X1 + entre(-3, 500);
    z.Y2 = z.Y1 + entre(-3, 400);
  }
  z.Ayuda = kAyudas[entre(0, 3)];
  z.Encendida = entre(0, 2) == 0;
  z.Marcada = entre(0, 3) == 0;
  return z;
}

class ZonasJuntasTest : public fixture::HarnessTest {
 protected:
  // The room on screen with `n` random zones and noise pictures (the lit one `ancho` x `alto`).
  TPantalla& Sala(unsigned semilla, int n, int px, int py, int ancho = 640, int alto = 480) {
    TPantalla& p = Prepare("OUTSIDE");
    std::mt19937 azar(semilla);
    p.Zonas.Clear();
    for (int i = 0; i < n; ++i) p.Zonas.Add("N", ZonaAlAzar(azar, px, py));
    p.ImagenBase = Ruido(640, 480, semilla * 3 + 1);
    p.ImagenLuz = Ruido(ancho, alto, semilla * 3 + 2);
    p.GetCanvas().GetSurface() = Ruido(640, 480, semilla * 3).GetSurface();
    return p;
  }
};

// The union of the blocks against each block copied, with canvases of other sizes too.
TEST_F(ZonasJuntasTest, UnionCopiesWhatEachBlockCopies) {
  struct Caso {
    int bloques, ancho, alto;
  };
  for (const Caso c : {Caso{0, 640, 480}, Caso{1, 640, 480}, Caso{3, 640, 480}, Caso{40, 640, 480},
                       Caso{400, 640, 480}, Caso{300, 300, 200}, Caso{300, 700, 500}}) {
    for (unsigned semilla = 1; semilla <= 4; ++semilla) {
      SCOPED_TRACE(std::to_string(c.bloques) + " blocks, source " + std::to_string(c.ancho) +
                   " x " + std::to_string(c.alto) + ", seed " + std::to_string(semilla));
      std::mt19937 azar(semilla);
      platform::Bitmap fuente = Ruido(c.ancho, c.alto, semilla);
      platform::Bitmap uno = Ruido(640, 480, semilla + 100), todos = uno;
      UnionDeBloques u(todos.GetCanvas(), fuente);
      for (int i = 0; i < c.bloques; ++i) {
        const TZona z = ZonaAlAzar(azar, 320, 240);
        const platform::Rect r = BloqueDe(z);
        if (!r.Empty()) uno.GetCanvas().CopyRect(r, fuente.GetCanvas(), r);
        u.Suma(r);
      }
      u.Copia(todos.GetCanvas(), fuente);
      EXPECT_TRUE(uno.GetSurface().pixels == todos.GetSurface().pixels);
    }
  }
}

// Each pass of one picture (a repaint of a pop-up, the zones unlit before a clip, lit again,
// the blink) against DibujaZona in list order.
TEST_F(ZonasJuntasTest, PassOfOnePictureDrawsWhatZoneByZoneDraws) {
  for (const int n : {1, 7, 60, 500}) {
    for (const bool encendidas : {true, false}) {
      for (unsigned semilla = 1; semilla <= 3; ++semilla) {
        SCOPED_TRACE(std::to_string(n) + " zones, seed " + std::to_string(semilla));
        TPantalla& p = Sala(semilla, n, 300, 200, semilla == 3 ? 320 : 640);
        const platform::Surface antes = p.GetCanvas().GetSurface();
        for (int i = 0; i < p.Zonas.Count(); ++i)
          if (MostradaEncendida(*p.Zonas.Objects(i))) p.DibujaZona(*p.Zonas.Objects(i), encendidas);
        const platform::Surface esperado = p.GetCanvas().GetSurface();
        p.GetCanvas().GetSurface() = antes;
        p.DibujaZonas(encendidas, MostradaEncendida);
        EXPECT_TRUE(p.GetCanvas().GetSurface().pixels == esperado.pixels);
      }
    }
  }
}

// Pointer moves: every zone that goes dark restored, then every zone that lights copied and
// its hint shown, in list order, as the tracking does it zone by zone; the hints draw over the
// zones' copies. The flags and the hint line's state must end the same too.
TEST_F(ZonasJuntasTest, LightingMatchesZoneByZone) {
  struct Punto {
    int x, y;
  };
  for (const int n : {2, 12, 80, 300}) {
    for (const bool panel : {true, false}) {
      for (const Punto pt : {Punto{500, 430}, Punto{100, 100}, Punto{630, 470}}) {
        for (unsigned semilla = 1; semilla <= 2; ++semilla) {
          SCOPED_TRACE(std::to_string(n) + " zones at " + std::to_string(pt.x) + "," +
                       std::to_string(pt.y) + (panel ? ", panel shown" : ", panel out") +
                       ", seed " + std::to_string(semilla));
          TPantalla& p = Sala(semilla, n, pt.x, pt.y);
          p.PanelVisible = panel;
          p.AyudaVisible = semilla % 2 == 0;
          const platform::Surface antes = p.GetCanvas().GetSurface();
          std::vector<TZona> zonas;
          for (int i = 0; i < p.Zonas.Count(); ++i) zonas.push_back(*p.Zonas.Objects(i));
          const bool ayuda = p.AyudaVisible;

          // Zone by zone.
          auto tocada = [&](const TZona& z) {
            return z.X1 <= pt.x && pt.x <= z.X2 && z.Y1 <= pt.y && pt.y <= z.Y2;
          };
          for (int i = 0; i < p.Zonas.Count(); ++i) {
            TZona& z = *p.Zonas.Objects(i);
            if (!z.Encendida || tocada(z)) continue;
            if (!z.Marcada) p.DibujaZona(z, false);
            z.Encendida = false;
          }
          for (int i = 0; i < p.Zonas.Count(); ++i) {
            TZona& z = *p.Zonas.Objects(i);
            if (z.Encendida || !tocada(z)) continue;
            p.DibujaZona(z, true);
            p.MuestraAyuda(z.Ayuda);
            z.Encendida = true;
          }
          const platform::Surface esperado = p.GetCanvas().GetSurface();
          std::string flags, ahora;
          for (int i = 0; i < p.Zonas.Count(); ++i)
            flags += p.Zonas.Objects(i)->Encendida ? 'E' : '-';
          const bool ayudaEsperada = p.AyudaVisible;

          for (int i = 0; i < p.Zonas.Count(); ++i) *p.Zonas.Objects(i) = zonas[size_t(i)];
          p.GetCanvas().GetSurface() = antes;
          p.AyudaVisible = ayuda;
          p.ResaltaZonas(pt.x, pt.y);
          for (int i = 0; i < p.Zonas.Count(); ++i)
            ahora += p.Zonas.Objects(i)->Encendida ? 'E' : '-';
          EXPECT_EQ(ahora, flags);
          EXPECT_EQ(p.AyudaVisible, ayudaEsperada);
          EXPECT_TRUE(p.GetCanvas().GetSurface().pixels == esperado.pixels);
        }
      }
    }
  }
}

// Command S marks and unmarks in one pass each; a letter naming no zone ends it with the
// zones before it drawn, as zone by zone.
TEST_F(ZonasJuntasTest, MarksMatchZoneByZone) {
  for (const char* orden : {"S:BD:ACA:", "S:A:BCDA:", "S::ABCDE:", "S:AC:BZ:"}) {
    SCOPED_TRACE(orden);
    TPantalla& p = Sala(7, 5, 320, 240);
    const platform::Surface antes = p.GetCanvas().GetSurface();
    const std::string o = orden;
    const size_t a = o.find(':'), b = o.find(':', a + 1), c = o.find(':', b + 1);
    const std::string quitar = o.substr(a + 1, b - a - 1), poner = o.substr(b + 1, c - b - 1);
    bool fallo = false;
    for (const auto& [letras, marca] : {std::pair{poner, true}, std::pair{quitar, false}}) {
      for (char l : letras) {
        const int i = l - 'A';
        if (fallo || i >= p.Zonas.Count()) {
          fallo = true;
          break;
        }
        p.DibujaZona(*p.Zonas.Objects(i), marca);
      }
    }
    const platform::Surface esperado = p.GetCanvas().GetSurface();
    p.GetCanvas().GetSurface() = antes;
    if (fallo)
      EXPECT_THROW(p.EjecutaOrden(orden), platform::EStringListError);
    else
      p.EjecutaOrden(orden);
    EXPECT_TRUE(p.GetCanvas().GetSurface().pixels == esperado.pixels);
  }
}

// A room of very many marked full-screen zones: the repaint, a pointer move that lights them
// all, the zones unlit and lit again, and the room let go each cost about one screen, not one
// screen per zone (zone by zone they took seconds each).
TEST_F(ZonasJuntasTest, ManyFullScreenZonesCostAboutOneScreen) {
  TPantalla& p = Prepare("OUTSIDE");
  p.RatonActivo = true;
  constexpr int kZonas = 60000;
  p.Zonas.Clear();
  for (int i = 0; i < kZonas; ++i) p.Zonas.Add("N", TZona{0, 0, 639, 479, "A", false, true});
  const auto empieza = std::chrono::steady_clock::now();
  p.FormPaint();
  p.FormMouseMove(0, 500, 200);
  p.FormMouseMove(0, 500, 201);
  p.DibujaZonas(false, [](const TZona&) { return true; });
  p.DibujaZonas(true, MostradaEncendida);
  p.BorraZonas();
  const double s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - empieza).count();
  EXPECT_LT(s, 2.0);
}

}  // namespace
}  // namespace brindock
