// Pointer tracking over rooms, pop-ups and the name panel: lighting, hints and the cursor.
#include <iterator>
#include <string>

#include "formats/geometria.h"
#include "formats/sala.h"
#include "platform/window/system.h"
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
    if (AyudaVisible) MuestraAyuda("NULL");  // a blank hint line stays as it is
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
  int i = 0;
  while (i < n) {
    const TZona& z = *Zonas.Objects(i);
    if (z.Encendida != tocada(z)) break;
    ++i;
  }
  if (i == n) return;
  // All unlighting before all lighting, so a zone that stays lit is never drawn again.
  for (int i = 0; i < Zonas.Count(); ++i) {
    TZona& z = *Zonas.Objects(i);
    if (!z.Encendida || tocada(z)) continue;
    if (!z.Marcada) DibujaZona(z, false);
    z.Encendida = false;
  }
  for (int i = 0; i < Zonas.Count(); ++i) {
    TZona& z = *Zonas.Objects(i);
    if (z.Encendida || !tocada(z)) continue;
    DibujaZona(z, true);
    MuestraAyuda(z.Ayuda);
    Di("zona " + std::to_string(i), z.Ayuda);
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
        ayuda = "NULL";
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
