#pragma once
// Screen geometry shared by the program and the tools: the screen, the name panel's strip,
// corner and buttons, the hint line, the title strip and the catalogue's page arrows.
// Rectangles are platform::Rect (right and bottom exclusive); hit ranges are inclusive.
#include <array>

#include "platform/pictures/geometry.h"

namespace formats {

inline constexpr int kAnchoPantalla = 640;
inline constexpr int kAltoPantalla = 480;

// The bottom-left corner that the name panel takes in every room but a pop-up: zones neither
// light nor blink nor take clicks there (inclusive edges).
inline constexpr int kEsquinaPanelDerecha = 415;
inline constexpr int kEsquinaPanelArriba = 368;
constexpr bool EnEsquinaPanel(int x, int y) {
  return x <= kEsquinaPanelDerecha && y >= kEsquinaPanelArriba;
}

// The strip the sliding name panel paints over: the bottom-left block as large as the panel
// picture. A zone that reaches into it is painted over when it goes unlit.
constexpr platform::Rect FranjaPanel(int ancho_panel, int alto_panel) {
  return {0, kAltoPantalla - alto_panel, ancho_panel, kAltoPantalla};
}

// An inclusive hit range.
struct Rango {
  int x1, y1, x2, y2;
  constexpr bool Toca(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The name panel's buttons. Hit ranges and drawing rectangles are measured from the panel's
// top-left corner (the panel stands at the bottom-left of the screen).
enum class BotonPanel { Volver, Salir, Web, Sala1, Sala2, Sala3, Sala4 };
struct GeometriaBoton {
  BotonPanel boton;
  Rango toca;             // y below the panel's top
  platform::Rect dibujo;  // in the panel picture, and at the same place on the screen
  int sala;               // 1-4 for the room buttons (the character of room-file line 3), else 0
};
inline constexpr std::array<GeometriaBoton, 7> kBotonesPanel{{
    {BotonPanel::Volver, {10, 61, 64, 106}, {10, 61, 61, 106}, 0},
    {BotonPanel::Salir, {69, 61, 123, 106}, {69, 61, 123, 106}, 0},
    {BotonPanel::Web, {128, 61, 182, 106}, {128, 61, 182, 106}, 0},
    {BotonPanel::Sala1, {226, 37, 246, 53}, {226, 37, 246, 53}, 1},
    {BotonPanel::Sala2, {245, 50, 270, 65}, {245, 50, 270, 65}, 2},
    {BotonPanel::Sala3, {223, 62, 250, 84}, {223, 62, 250, 84}, 3},
    {BotonPanel::Sala4, {202, 49, 227, 65}, {202, 49, 227, 65}, 4},
}};
// The union of the buttons' hit ranges, below the panel's top: away from it nothing lights.
inline constexpr Rango kBotonesPanelJuntos{10, 37, 270, 106};

// The hint line on the panel and the title strip above it, on the screen.
inline constexpr platform::Rect kLineaAyuda{33, 461, 408, 474};
inline constexpr platform::Rect kFranjaTitulo{2, 414, 195, 431};

// The catalogue page's arrows: hit range, lit source in the arrows picture, where the lit
// arrow goes and what is restored from the page background.
struct FlechaPagina {
  Rango toca;
  platform::Rect luz;
  platform::Rect pantalla;
  platform::Rect apagada;
};
inline constexpr FlechaPagina kFlechaPaginaAnterior{
    {595, 86, 639, 151}, {0, 86, 39, 152}, {600, 86, 639, 152}, {595, 86, 639, 152}};
inline constexpr FlechaPagina kFlechaPaginaSiguiente{
    {595, 421, 639, 479}, {0, 421, 39, 479}, {600, 421, 639, 479}, {595, 421, 639, 479}};

}  // namespace formats
