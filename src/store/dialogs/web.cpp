// The web-page dialog: six page choices on a grid; the choice under the pointer is lit and a
// click on it ends the dialog. The caller reads the choice from Pagina.
#include "dialogs/web.h"

#include <string>

#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/pictures/geometry.h"
#include "platform/window/system.h"
#include "voz/voz.h"

namespace brindock {
TWebForm::TWebForm() {
  caption = "WebForm";
  position = platform::FormPosition::ScreenCenter;
  stay_on_top = true;
  SetClientSize(formats::kAnchoWeb, formats::kAltoWeb);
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
  // Each choice's hover range includes the right and bottom edges of the rectangle it copies.
  for (const formats::OpcionWeb& o : formats::kOpcionesWeb) {
    const platform::Rect r = o.Rectangulo();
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
  for (size_t k = 0; SobreOpcion && k < formats::kOpcionesWeb.size(); ++k)
    if (formats::kOpcionesWeb[k].pagina == Pagina) Di("web", "Web page " + std::to_string(k + 1));
}

void TWebForm::FormClick() {
  if (SobreOpcion) SetModalResult(platform::mrOk);
}

std::vector<platform::Rect> TWebForm::ClickTargets() {
  std::vector<platform::Rect> t;
  for (const formats::OpcionWeb& o : formats::kOpcionesWeb) t.push_back(o.Rectangulo());
  return t;
}

}  // namespace brindock
