// Pointer tracking over rooms, pop-ups and the name panel: lighting, hints and the cursor.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "formats/geometria.h"
#include "formats/orden.h"
#include "formats/sala.h"
#include "platform/window/system.h"
#include "screen/bloques.h"
#include "screen/pantalla.h"
#include "voz/voz.h"

namespace brindock {

void TPantalla::FormMouseMove(platform::ShiftState, int x, int y) {
  if (!RatonActivo) return;
  RatonX = x;
  RatonY = y;
  SigueRaton(x, y);
}

void TPantalla::SigueRaton(int X, int Y) {
  if (!Listo) return;
  switch (Modo) {
    case mdImagen:
      return;  // nothing tracked, cursor and hint line untouched
    case mdSala:
      ResaltaZonas(X, Y);
      ResaltaPanel(X, Y);
      break;
    case mdCatalogo:
      SigueCatalogo(X, Y);
      break;
    case mdProducto:
      SigueProducto(X, Y);
      break;
    case mdVentana:
      ResaltaZonas(X, Y);
      break;
  }

  bool algo = AlgoEncendido();
  for (int i = 0; !algo && i < Zonas.Count(); ++i) algo = Zonas.Objects(i)->Encendida;
  if (algo) {
    platform::SetScreenCursor(platform::crHandPoint);
  } else {
    platform::SetScreenCursor(platform::crDefault);
    if (AyudaVisible) MuestraAyuda(formats::kNulo);  // a blank hint line stays as it is
  }
}

void TPantalla::ResaltaZonas(int X, int Y) {
  if (!CarpetaCatalogo.empty() || Zonas.Empty()) return;
  const bool esquina = Modo != mdVentana && formats::EnEsquinaPanel(X, Y);
  auto tocada = [&](const TZona& z) {
    return !esquina && z.X1 <= X && X <= z.X2 && z.Y1 <= Y && Y <= z.Y2;
  };
  // Most moves change nothing: find that out in one pass before drawing anything.
  const int n = Zonas.Count();
  int cambia = 0;
  while (cambia < n) {
    const TZona& z = *Zonas.Objects(cambia);
    if (z.Encendida != tocada(z)) break;
    ++cambia;
  }
  if (cambia == n) return;
  // All unlighting before all lighting, so a zone that stays lit is never drawn again.
  UnionDeBloques apagadas(GetCanvas(), ImagenBase);
  std::vector<int> nuevas;
  for (int i = 0; i < n; ++i) {
    TZona& z = *Zonas.Objects(i);
    if (!z.Encendida || tocada(z)) continue;
    if (!z.Marcada) apagadas.Suma(BloqueDe(z));
    z.Encendida = false;
  }
  apagadas.Copia(GetCanvas(), ImagenBase);
  for (int i = 0; i < n; ++i) {
    const TZona& z = *Zonas.Objects(i);
    if (!z.Encendida && tocada(z)) nuevas.push_back(i);
  }
  EnciendeZonas(nuevas);
}

// Lights the zones given (indices in list order), each followed by its hint, as lighting them
// one by one would leave the screen. The hints draw over the zones' copies, so order counts
// where a hint can reach: up to the last zone whose block covers all that the hints before it
// can have drawn, the blocks are copied as one union and those hints left out (that zone's copy
// hides them); after it, only the parts of the blocks where a later hint can reach are copied
// in order, the rest with the union.
void TPantalla::EnciendeZonas(const std::vector<int>& nuevas) {
  if (nuevas.empty()) return;
  const platform::Surface& pantalla = GetCanvas().GetSurface();
  const platform::Surface& luz = ImagenLuz.GetSurface();
  const platform::Rect limite{0, 0, std::min(pantalla.width, luz.width),
                              std::min(pantalla.height, luz.height)};
  const platform::Rect todo{0, 0, pantalla.width, pantalla.height};
  auto junta = [](const platform::Rect& a, const platform::Rect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return platform::Rect{std::min(a.left, b.left), std::min(a.top, b.top),
                          std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  };
  const size_t n = nuevas.size();
  // With the panel out the hints draw nothing; otherwise what each can draw on the screen.
  std::vector<platform::Rect> alcance(n);
  if (PanelVisible)
    for (size_t k = 0; k < n; ++k)
      alcance[k] = AlcanceAyuda(Zonas.Objects(nuevas[k])->Ayuda).Intersect(todo);
  size_t m = 0;
  platform::Rect antes;  // what the hints before zone k can have drawn
  for (size_t k = 0; k < n; ++k) {
    const platform::Rect bloque = BloqueDe(*Zonas.Objects(nuevas[k])).Intersect(limite);
    if (antes.Empty() || bloque.Intersect(antes) == antes) m = k;
    antes = junta(antes, alcance[k]);
  }
  platform::Rect despues;  // what the hints from zone m on can draw
  for (size_t k = m; k < n; ++k) despues = junta(despues, alcance[k]);

  UnionDeBloques juntas(GetCanvas(), ImagenLuz);
  for (size_t k = 0; k <= m; ++k) juntas.Suma(BloqueDe(*Zonas.Objects(nuevas[k])));
  for (size_t k = m + 1; k < n; ++k)
    for (const platform::Rect& r : Resta(BloqueDe(*Zonas.Objects(nuevas[k])), despues))
      juntas.Suma(r);
  juntas.Copia(GetCanvas(), ImagenLuz);

  for (size_t k = 0; k < n; ++k) {
    TZona& z = *Zonas.Objects(nuevas[k]);
    if (k > m) {
      const platform::Rect r = BloqueDe(z).Intersect(despues);
      if (!r.Empty()) GetCanvas().CopyRect(r, ImagenLuz.GetCanvas(), r);
    }
    if (k >= m) {
      MuestraAyuda(z.Ayuda);
    } else if (PanelVisible) {
      // Left out, hidden by a later copy: only what it leaves behind for the next hint.
      AyudaVisible = z.Ayuda != formats::kNulo;
    }
    Di("zona " + std::to_string(nuevas[k]), z.Ayuda);
    z.Encendida = true;
  }
}

void TPantalla::ResaltaPanel(int X, int Y) {
  if (!PanelVisible) return;
  const int T = formats::kAltoPantalla - Panel.Height();
  bool* const flags[] = {&SobreVolver, &SobreSalir,  &SobreWeb,   &SobreBoton1,
                         &SobreBoton2, &SobreBoton3, &SobreBoton4};
  static_assert(std::size(flags) == formats::kBotonesPanel.size());
  // Away from every button with none lit, nothing to do.
  bool alguno = false;
  for (bool* f : flags) alguno = alguno || *f;
  if (!alguno && !formats::kBotonesPanelJuntos.Toca(X, Y - T)) return;

  for (size_t k = 0; k < formats::kBotonesPanel.size(); ++k) {
    const formats::GeometriaBoton& b = formats::kBotonesPanel[k];
    bool& flag = *flags[k];
    bool puede = true;
    const char* ayuda = nullptr;  // none
    switch (b.boton) {
      case formats::BotonPanel::Volver:
        puede = !Historial.Empty();
        ayuda = formats::kNulo;
        break;
      case formats::BotonPanel::Salir:
        ayuda = "Exit Zorbalin";
        break;
      case formats::BotonPanel::Web:
        ayuda = "Go to web pages";
        break;
      default: {
        // A panel-button line shorter than four characters leaves the missing buttons without
        // a zone, as "-" does.
        const size_t c = static_cast<size_t>(b.sala - 1);
        puede = c < BotonesPanel.size() && BotonesPanel[c] != formats::kBotonSinZona;
        break;
      }
    }
    const bool tocado = b.toca.Toca(X, Y - T);
    const platform::Rect pantalla = b.dibujo.Offset(0, T);
    if (tocado && puede && !flag) {
      flag = true;
      GetCanvas().CopyRect(pantalla, PanelLuz.GetCanvas(), b.dibujo);
      if (ayuda) MuestraAyuda(ayuda);
      Di("boton " + std::to_string(k), NombreBoton(b.boton));
    } else if (flag && !tocado) {
      flag = false;
      GetCanvas().CopyRect(pantalla, Panel.GetCanvas(), b.dibujo);
    }
  }
}

}  // namespace brindock
