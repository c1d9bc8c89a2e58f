#pragma once
// The screen's geometry, in one table that the program and the tools share: the screen, the
// name panel's strip, corner and buttons, the hint line, the title strip, the catalogue page's
// item slots and arrows, the product page's arrows and the foot buttons of both pages. Pointer
// tracking, painting, the keyboard and controller targets, the generator and the contact sheet
// all read it. Rectangles are platform::Rect (right and bottom exclusive); hit ranges are
// inclusive.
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
inline constexpr platform::Rect kEsquinaPanel{0, kEsquinaPanelArriba, kEsquinaPanelDerecha + 1,
                                              kAltoPantalla};

// The strip the sliding name panel paints over: the bottom-left block as large as the panel
// picture. A zone that reaches into it is painted over when it goes unlit.
constexpr platform::Rect FranjaPanel(int ancho_panel, int alto_panel) {
  return {0, kAltoPantalla - alto_panel, ancho_panel, kAltoPantalla};
}

// An inclusive hit range.
struct Rango {
  int x1, y1, x2, y2;
  constexpr bool Toca(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  // The same pixels as a half-open rectangle.
  constexpr platform::Rect Rectangulo() const { return {x1, y1, x2 + 1, y2 + 1}; }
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

// The catalogue page's four item slots, in the order of the page's items: the item picture's
// top-left corner is the hit range's.
inline constexpr std::array<Rango, 4> kCasillasArticulo{{
    {266, 133, 396, 233},
    {436, 163, 566, 263},
    {266, 273, 396, 373},
    {436, 303, 566, 403},
}};

// The back, exit and web-pages buttons at the foot of the catalogue and product pages (in the
// order of BotonPanel): hit range, lit source in the lit panel picture, and place on the
// screen (restored from the page background). The hit ranges reach below the screen.
struct BotonPie {
  BotonPanel boton;
  Rango toca;
  platform::Rect luz;
  platform::Rect pantalla;
};
inline constexpr std::array<BotonPie, 3> kBotonesPie{{
    {BotonPanel::Volver, {10, 438, 64, 481}, {10, 63, 63, 106}, {10, 438, 63, 481}},
    {BotonPanel::Salir, {69, 438, 123, 481}, {69, 63, 123, 106}, {69, 438, 123, 481}},
    {BotonPanel::Web, {128, 438, 182, 481}, {128, 63, 182, 106}, {128, 438, 182, 481}},
}};

// The product page's arrows (previous and next product, description up and down): hit range,
// source in their pair of pictures (lit and unlit at the same place) and place on the screen.
// The next-product source is one row shorter than its place: stretched.
struct FlechaProducto {
  Rango toca;
  platform::Rect origen;
  platform::Rect pantalla;
};
inline constexpr FlechaProducto kFlechaProductoAnterior{
    {589, 165, 638, 229}, {0, 0, 49, 64}, {589, 165, 638, 229}};
inline constexpr FlechaProducto kFlechaProductoSiguiente{
    {589, 230, 638, 294}, {0, 65, 49, 128}, {589, 230, 638, 294}};
inline constexpr FlechaProducto kFlechaTextoArriba{
    {526, 360, 550, 387}, {0, 0, 24, 27}, {526, 360, 550, 387}};
inline constexpr FlechaProducto kFlechaTextoAbajo{
    {526, 388, 550, 414}, {0, 28, 24, 54}, {526, 388, 550, 414}};

// The question dialog's size, and its yes and no buttons: hover ranges (inclusive), and the
// pixels copied from its lit or unlit picture when one lights or goes out, which leave out the
// range's right column and bottom row.
inline constexpr int kAnchoPregunta = 300;
inline constexpr int kAltoPregunta = 100;
struct BotonPregunta {
  Rango toca;
  platform::Rect copia;
};
inline constexpr BotonPregunta kBotonSi{{79, 65, 142, 96}, {79, 65, 142, 96}};
inline constexpr BotonPregunta kBotonNo{{159, 65, 222, 96}, {159, 65, 222, 96}};

// The web-pages dialog's size and its six choices: the page each one opens and its place, all
// of one size. They are tried in this order: where the middle and bottom rows share y = 188,
// the later one wins.
inline constexpr int kAnchoWeb = 450;
inline constexpr int kAltoWeb = 283;
struct OpcionWeb {
  int pagina;
  int izquierda;
  int arriba;
  constexpr platform::Rect Rectangulo() const;
};
inline constexpr int kAnchoOpcionWeb = 141;
inline constexpr int kAltoOpcionWeb = 90;
constexpr platform::Rect OpcionWeb::Rectangulo() const {
  return {izquierda, arriba, izquierda + kAnchoOpcionWeb, arriba + kAltoOpcionWeb};
}
inline constexpr std::array<OpcionWeb, 6> kOpcionesWeb{{
    {0, 13, 7},
    {1, 155, 7},
    {2, 298, 7},
    {3, 154, 98},
    {5, 155, 188},
    {6, 298, 188},
}};

}  // namespace formats
