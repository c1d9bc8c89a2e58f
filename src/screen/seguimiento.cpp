// Pointer tracking over rooms, pop-ups and the name panel: lighting, hints and the cursor.
#include "platform/system.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

// The bottom-left corner that belongs to the name panel in every room but a pop-up.
bool EnEsquinaPanel(int X, int Y) {
  return X <= 415 && Y >= 368;
}

}  // namespace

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

  bool algo = SobreVolver || SobreSalir || SobreWeb || SobreBoton1 || SobreBoton2 || SobreBoton3 ||
              SobreBoton4 || SobreArticulo1 || SobreArticulo2 || SobreArticulo3 || SobreArticulo4 ||
              SobrePaginaAnterior || SobrePaginaSiguiente || SobreTextoArriba || SobreTextoAbajo ||
              SobreProductoAnterior || SobreProductoSiguiente;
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
  const bool esquina = Modo != mdVentana && EnEsquinaPanel(X, Y);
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
    z.Encendida = true;
  }
}

void TPantalla::ResaltaPanel(int X, int Y) {
  if (!PanelVisible) return;
  const int T = 480 - Panel.Height();
  // Away from every button (the union of the hit ranges below) with none lit, nothing to do.
  const bool alguno = SobreVolver || SobreSalir || SobreWeb || SobreBoton1 || SobreBoton2 ||
                      SobreBoton3 || SobreBoton4;
  if (!alguno && (X < 10 || X > 270 || Y < T + 37 || Y > T + 106)) return;
  // A panel-button line shorter than four characters leaves the missing buttons without a
  // zone, as "-" does.
  auto boton = [this](size_t k) { return k < BotonesPanel.size() && BotonesPanel[k] != '-'; };

  struct Boton {
    bool& flag;
    int x1, x2, y1, y2;  // hit ranges, inclusive, y below the panel's top
    bool puede;
    platform::Rect dibujo;  // in the panel picture
    const char* ayuda;      // nullptr: none
  };
  Boton botones[] = {
      {SobreVolver, 10, 64, 61, 106, !Historial.Empty(), {10, 61, 61, 106}, "NULL"},
      {SobreSalir, 69, 123, 61, 106, true, {69, 61, 123, 106}, "Exit Zorbalin"},
      {SobreWeb, 128, 182, 61, 106, true, {128, 61, 182, 106}, "Go to web pages"},
      {SobreBoton1, 226, 246, 37, 53, boton(0), {226, 37, 246, 53}, nullptr},
      {SobreBoton2, 245, 270, 50, 65, boton(1), {245, 50, 270, 65}, nullptr},
      {SobreBoton3, 223, 250, 62, 84, boton(2), {223, 62, 250, 84}, nullptr},
      {SobreBoton4, 202, 227, 49, 65, boton(3), {202, 49, 227, 65}, nullptr},
  };
  for (Boton& b : botones) {
    const bool tocado = b.x1 <= X && X <= b.x2 && T + b.y1 <= Y && Y <= T + b.y2;
    const platform::Rect pantalla = b.dibujo.Offset(0, T);
    if (tocado && b.puede && !b.flag) {
      b.flag = true;
      GetCanvas().CopyRect(pantalla, PanelLuz.GetCanvas(), b.dibujo);
      if (b.ayuda) MuestraAyuda(b.ayuda);
    } else if (b.flag && !tocado) {
      b.flag = false;
      GetCanvas().CopyRect(pantalla, Panel.GetCanvas(), b.dibujo);
    }
  }
}

}  // namespace brindock
