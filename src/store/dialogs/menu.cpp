// The game menu: the player's name, two settings and the game choice, drawn as marks over the
// background picture.
#include "dialogs/menu.h"

#include <exception>
#include <string>

#include "formats/ficheros.h"
#include "platform/pictures/geometry.h"
#include "platform/text/text_drawing.h"
#include "platform/window/application.h"
#include "voz/voz.h"

namespace brindock {
namespace {

using platform::Bitmap;
using platform::Color;

// The round QUIT and PLAY buttons are drawn here rather than read from disk, so the menu can
// always be left even when its pictures are missing. Image controls draw their pictures
// opaquely, so the corners outside the circle carry what lies behind the button: the block
// of `detras` at (x, y), or the form's colour where there is none.
struct Boton {
  int x, y, ancho, alto;
  Color cara, borde, brillo;
  const char* rotulo;
};

const Boton kQuit{26,
                  418,
                  54,
                  52,
                  platform::Rgb(200, 24, 24),
                  platform::Rgb(110, 0, 0),
                  platform::Rgb(255, 120, 120),
                  "QUIT"};
const Boton kPlay{562,
                  418,
                  49,
                  51,
                  platform::Rgb(24, 170, 40),
                  platform::Rgb(0, 90, 10),
                  platform::Rgb(130, 240, 140),
                  "PLAY"};

Bitmap DibujaBoton(const Boton& boton, const Bitmap& detras) {
  const int ancho = boton.ancho;
  const int alto = boton.alto;
  const Color cara = boton.cara;
  const Color borde = boton.borde;
  const Color brillo = boton.brillo;
  const std::string rotulo = boton.rotulo;
  Bitmap b(ancho, alto, platform::clPurple);
  if (!detras.Empty()) {
    b.GetCanvas().CopyRect(b.GetSurface().Bounds(), detras.GetCanvas(),
                           platform::RectXYWH(boton.x, boton.y, ancho, alto));
  }
  const double cx = (ancho - 1) / 2.0;
  const double cy = (alto - 1) / 2.0;
  const double rx = ancho / 2.0;
  const double ry = alto / 2.0;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const double dx = (x - cx) / rx;
      const double dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      Color c = cara;
      if (d > 0.72) {
        c = borde;
      } else {
        // A soft highlight towards the top left gives the button some depth.
        const double hx = (x - cx * 0.7) / rx;
        const double hy = (y - cy * 0.6) / ry;
        if (hx * hx + hy * hy < 0.12) c = brillo;
      }
      b.SetPixel(x, y, c);
    }
  }
  platform::Canvas& canvas = b.GetCanvas();
  canvas.font = platform::Font{"Tahoma", 8, platform::clWhite, platform::fsBold};
  canvas.brush_style = platform::BrushStyle::Clear;
  const int w = TextWidth(canvas.font, rotulo);
  const int h = TextHeight(canvas.font);
  DrawText(canvas, (ancho - w) / 2, (alto - h) / 2, rotulo);
  return b;
}

struct Posicion {
  int x, y;
};

constexpr Posicion kDoble[] = {{204, 139}, {299, 139}};
constexpr Posicion kTriple[] = {{214, 284}, {217, 303}, {217, 323}};
constexpr Posicion kJuego[] = {{206, 184}, {208, 203}, {210, 223}, {211, 240}};

}  // namespace

TMenuJuego::TMenuJuego() {
  caption = "Menu Juego";
  color = platform::clPurple;
  position = platform::FormPosition::ScreenCenter;
  stay_on_top = true;
  SetClientSize(640, 480);

  Image2.SetBounds(kQuit.x, kQuit.y, kQuit.ancho, kQuit.alto);
  Image2.SetPicture(DibujaBoton(kQuit, Bitmap()));
  Image3.SetBounds(kPlay.x, kPlay.y, kPlay.ancho, kPlay.alto);
  Image3.SetPicture(DibujaBoton(kPlay, Bitmap()));

  // Invisible click areas: they have no picture, so they keep their designed size.
  struct Area {
    platform::Image* imagen;
    int x, y;
    void (TMenuJuego::*alClic)();
  };
  const Area areas[] = {
      {&Image4, 204, 139, &TMenuJuego::Image4Click},
      {&Image5, 299, 139, &TMenuJuego::Image5Click},
      {&Image6, 215, 286, &TMenuJuego::Image6Click},
      {&Image7, 217, 303, &TMenuJuego::Image7Click},
      {&Image8, 218, 321, &TMenuJuego::Image8Click},
      {&Image9, 206, 184, &TMenuJuego::Image9Click},
      {&Image10, 210, 203, &TMenuJuego::Image10Click},
      {&Image11, 210, 223, &TMenuJuego::Image11Click},
      {&Image12, 211, 240, &TMenuJuego::Image12Click},
  };
  for (const Area& a : areas) {
    a.imagen->auto_size = false;
    a.imagen->SetBounds(a.x, a.y, 15, 13);
    auto handler = a.alClic;
    a.imagen->on_click = [this, handler] {
      (this->*handler)();
      PointerMoved(RatonX, RatonY);  // the setting as it is now
    };
  }
  Image2.on_click = [this] { Image2Click(); };
  Image3.on_click = [this] { Image3Click(); };

  Edit1.SetBounds(166, 110, 345, 21);
  Edit1.upper_case = true;
  Edit1.max_length = 12;
  SetFocus(&Edit1);
}

TMenuJuego::~TMenuJuego() = default;

void TMenuJuego::FormCreate() {
  Fondo = Bitmap();
  MarcaLuz = Bitmap();
  MarcaBase = Bitmap();
  const std::string carpeta = platform::Application::Get().ExeFolder();
  // One guarded block: the first picture that fails leaves it and the later ones empty. The
  // menu still works without them, so nothing is reported.
  try {
    Fondo.LoadFromFile(carpeta + formats::kFondoMenu);
    MarcaLuz.LoadFromFile(carpeta + formats::kMarcaLuzMenu);
    MarcaBase.LoadFromFile(carpeta + formats::kMarcaBaseMenu);
  } catch (const std::exception&) {
    // Has no effect: showing the menu starts from a cleared result.
    SetModalResult(platform::mrCancel);
  }
  // The round buttons sit on the background picture.
  Image2.SetPicture(DibujaBoton(kQuit, Fondo));
  Image3.SetPicture(DibujaBoton(kPlay, Fondo));
}

void TMenuJuego::FormDestroy() {
  Fondo = Bitmap();
  MarcaLuz = Bitmap();
  MarcaBase = Bitmap();
}

void TMenuJuego::FormPaint() {
  GetCanvas().Draw(0, 0, Fondo);
  Actualiza();
  Di("menu", "Game menu");
}

void TMenuJuego::PointerMoved(int x, int y) {
  RatonX = x;
  RatonY = y;
  const std::string texto = DescribeControl(x, y);
  if (!texto.empty()) Di("menu " + texto.substr(0, texto.find(',')), texto);
}

std::string TMenuJuego::DescribeControl(int x, int y) const {
  if (Edit1.Bounds().Contains(x, y)) return "Name, " + Edit1.Text();
  if (Image2.Bounds().Contains(x, y)) return "Quit";
  if (Image3.Bounds().Contains(x, y)) return "Play";
  // The labels are in the background picture: the choices are said by their place, with the
  // mark that Actualiza draws.
  const int doble = OpcionDoble == 0 ? 0 : 1;
  const int triple = OpcionTriple == 0 ? 0 : OpcionTriple == 1 ? 1 : 2;
  const int juego = JuegoElegido == 10   ? 0
                    : JuegoElegido == 20 ? 1
                    : JuegoElegido == 30 ? 2
                    : JuegoElegido == 40 ? 3
                                         : -1;
  struct Opcion {
    const platform::Image& imagen;
    const char* grupo;
    int numero, de, elegida;
  };
  const Opcion opciones[] = {
      {Image4, "First setting", 0, 2, doble},   {Image5, "First setting", 1, 2, doble},
      {Image6, "Second setting", 0, 3, triple}, {Image7, "Second setting", 1, 3, triple},
      {Image8, "Second setting", 2, 3, triple}, {Image9, "Game", 0, 4, juego},
      {Image10, "Game", 1, 4, juego},           {Image11, "Game", 2, 4, juego},
      {Image12, "Game", 3, 4, juego},
  };
  for (const Opcion& o : opciones) {
    if (!o.imagen.Bounds().Contains(x, y)) continue;
    return std::string(o.grupo) + ", " + std::to_string(o.numero + 1) + " of " +
           std::to_string(o.de) + (o.numero == o.elegida ? ", chosen" : "");
  }
  return "";
}

void TMenuJuego::Actualiza() {
  platform::Canvas& canvas = GetCanvas();
  auto marca = [&](const Posicion& p, bool elegida) {
    canvas.Draw(p.x, p.y, elegida ? MarcaLuz : MarcaBase);
  };

  const int doble = OpcionDoble == 0 ? 0 : 1;
  for (int i = 0; i < 2; ++i) marca(kDoble[i], i == doble);

  const int triple = OpcionTriple == 0 ? 0 : OpcionTriple == 1 ? 1 : 2;
  for (int i = 0; i < 3; ++i) marca(kTriple[i], i == triple);

  // An unknown game choice draws no mark at all in its column.
  int juego = -1;
  switch (JuegoElegido) {
    case 10:
      juego = 0;
      break;
    case 20:
      juego = 1;
      break;
    case 30:
      juego = 2;
      break;
    case 40:
      juego = 3;
      break;
    default:
      break;
  }
  if (juego >= 0) {
    for (int i = 0; i < 4; ++i) marca(kJuego[i], i == juego);
  }
}

void TMenuJuego::Image2Click() {
  NombreJugador = Edit1.Text();
  SetModalResult(platform::mrCancel);
}

void TMenuJuego::Image3Click() {
  NombreJugador = Edit1.Text();
  SetModalResult(platform::mrOk);
}

void TMenuJuego::Image4Click() {
  OpcionDoble = 0;
  Actualiza();
}
void TMenuJuego::Image5Click() {
  OpcionDoble = 1;
  Actualiza();
}
void TMenuJuego::Image6Click() {
  OpcionTriple = 0;
  Actualiza();
}
void TMenuJuego::Image7Click() {
  OpcionTriple = 1;
  Actualiza();
}
void TMenuJuego::Image8Click() {
  OpcionTriple = 2;
  Actualiza();
}
void TMenuJuego::Image9Click() {
  JuegoElegido = 10;
  Actualiza();
}
void TMenuJuego::Image10Click() {
  JuegoElegido = 20;
  Actualiza();
}
void TMenuJuego::Image11Click() {
  JuegoElegido = 30;
  Actualiza();
}
void TMenuJuego::Image12Click() {
  JuegoElegido = 40;
  Actualiza();
}

}  // namespace brindock
