// The web-page dialog: six page choices on a grid; the choice under the pointer is lit and a
// click on it ends the dialog. The caller reads the choice from Pagina.
#include "dialogs/web.h"

#include <iterator>
#include <string>

#include "formats/ficheros.h"
#include "platform/pictures/geometry.h"
#include "platform/window/system.h"
#include "voz/voz.h"

namespace brindock {
namespace {

struct Opcion {
  int pagina;
  int izquierda;
  int arriba;
};

// Tested in this order: where the middle and bottom rows share y = 188, the later one wins.
constexpr Opcion kOpciones[] = {
    {0, 13, 7}, {1, 155, 7}, {2, 298, 7}, {3, 154, 98}, {5, 155, 188}, {6, 298, 188},
};
constexpr int kAncho = 141;
constexpr int kAlto = 90;

}  // namespace

TWebForm::TWebForm() {
  caption = "WebForm";
  position = platform::FormPosition::ScreenCenter;
  stay_on_top = true;
  SetClientSize(450, 283);
}

TWebForm::~TWebForm() = default;

void TWebForm::FormCreate() {
  FondoLuz = platform::Bitmap();
  Fondo = platform::Bitmap();
  Cargado = false;
}

void TWebForm::FormDestroy() {
  FondoLuz = platform::Bitmap();
  Fondo = platform::Bitmap();
}

void TWebForm::FormClose(platform::CloseAction& action) {
  action = platform::CloseAction::Free;
}

void TWebForm::FormPaint() {
  if (!Cargado) {
    FondoLuz.LoadFromFile(Ruta + formats::kFondoWebLuz);
    Fondo.LoadFromFile(Ruta + formats::kFondoWeb);
    Cargado = true;
  }
  GetCanvas().Draw(0, 0, Fondo);
}

void TWebForm::FormMouseMove(platform::ShiftState, int x, int y) {
  const bool antes = SobreOpcion;
  SobreOpcion = false;
  platform::Canvas& canvas = GetCanvas();
  for (const Opcion& o : kOpciones) {
    const platform::Rect r{o.izquierda, o.arriba, o.izquierda + kAncho, o.arriba + kAlto};
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
      canvas.CopyRect(r, FondoLuz.GetCanvas(), r);
      Pagina = o.pagina;
      SobreOpcion = true;
    } else {
      canvas.CopyRect(r, Fondo.GetCanvas(), r);
    }
  }
  if (SobreOpcion != antes) {
    platform::SetScreenCursor(SobreOpcion ? platform::crHandPoint : platform::crDefault);
  }
  // The choices are pictures: they are said by their place, in the order of the grid.
  for (size_t k = 0; SobreOpcion && k < std::size(kOpciones); ++k)
    if (kOpciones[k].pagina == Pagina) Di("web", "Web page " + std::to_string(k + 1));
}

void TWebForm::FormClick() {
  if (SobreOpcion) SetModalResult(platform::mrOk);
}

std::vector<platform::Rect> TWebForm::ClickTargets() {
  std::vector<platform::Rect> t;
  for (const Opcion& o : kOpciones)
    t.push_back(platform::RectXYWH(o.izquierda, o.arriba, kAncho, kAlto));
  return t;
}

}  // namespace brindock
