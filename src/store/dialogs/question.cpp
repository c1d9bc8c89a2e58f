// The yes/no question dialog: three centred lines in a strip font above a yes and a no button
// that light up under the pointer.
#include "dialogs/question.h"

#include <string>

#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/pictures/geometry.h"
#include "platform/window/system.h"
#include "rutas/rutas.h"
#include "voz/voz.h"

namespace brindock {
namespace {

constexpr const formats::BotonPregunta& kSi = formats::kBotonSi;
constexpr const formats::BotonPregunta& kNo = formats::kBotonNo;

}  // namespace

TDialogo::TDialogo() {
  caption = "Dialogo";
  color = platform::clBlack;
  position = platform::FormPosition::ScreenCenter;
  stay_on_top = true;
  SetClientSize(formats::kAnchoPregunta, formats::kAltoPregunta);
}

TDialogo::~TDialogo() = default;

void TDialogo::FormCreate() {
  Fondo = platform::Bitmap();
  FondoLuz = platform::Bitmap();
  // Must be cleared together with the pictures: while it is true, FormPaint skips loading and
  // would draw the empty Fondo.
  Cargado = false;
  SobreSi = false;
  SobreNo = false;
}

void TDialogo::FormDestroy() {
  FondoLuz = platform::Bitmap();
  Fondo = platform::Bitmap();
}

void TDialogo::FormClose(platform::CloseAction& action) {
  // The strip font is released here, while the pictures wait for FormDestroy.
  LiberaFuente(Fuente);
  action = platform::CloseAction::Free;
}

void TDialogo::FormPaint() {
  const formats::AspectoPregunta& aspecto = formats::AspectoDePregunta(EstiloB);
  // The pictures load at the first paint only, so EstiloB and Ruta must be set before it. The flag
  // is set after both loads, so a load that throws is tried again at the next paint.
  if (!Cargado) {
    FondoLuz.LoadFromFile(RutaRelativa(aspecto.fondo_luz, Ruta));
    Fondo.LoadFromFile(RutaRelativa(aspecto.fondo, Ruta));
    Cargado = true;
  }
  platform::Canvas& canvas = GetCanvas();
  canvas.Draw(0, 0, Fondo);
  // Unlike the pictures, the font is read again at every paint.
  if (Fuente.Cargada) LiberaFuente(Fuente);
  CargaFuente(Fuente, RutaRelativa(aspecto.fuente, Ruta));
  DibujaTexto(Fuente, canvas, (300 - AnchoTexto(Fuente, Linea1)) / 2, 10, Linea1);
  DibujaTexto(Fuente, canvas, (300 - AnchoTexto(Fuente, Linea2)) / 2, 26, Linea2);
  DibujaTexto(Fuente, canvas, (300 - AnchoTexto(Fuente, Linea3)) / 2, 48, Linea3);
  Di("pregunta", Pregunta());
  TocaSonido(formats::kNombreSonidoClic);
}

// A button is copied only when its flag changes, from the same rectangle of FondoLuz or Fondo, so
// both pictures must share one layout.
void TDialogo::FormMouseMove(platform::ShiftState, int x, int y) {
  platform::Canvas& canvas = GetCanvas();
  const bool enSi = kSi.toca.Toca(x, y);
  const bool enNo = kNo.toca.Toca(x, y);
  if (enSi && !SobreSi) {
    SobreSi = true;
    canvas.CopyRect(kSi.copia, FondoLuz.GetCanvas(), kSi.copia);
  }
  if (enNo && !SobreNo) {
    SobreNo = true;
    canvas.CopyRect(kNo.copia, FondoLuz.GetCanvas(), kNo.copia);
  }
  if (!enSi && SobreSi) {
    SobreSi = false;
    canvas.CopyRect(kSi.copia, Fondo.GetCanvas(), kSi.copia);
  }
  if (!enNo && SobreNo) {
    SobreNo = false;
    canvas.CopyRect(kNo.copia, Fondo.GetCanvas(), kNo.copia);
  }
  platform::SetScreenCursor(SobreSi || SobreNo ? platform::crHandPoint : platform::crDefault);
  if (SobreSi) Di("si", "Yes");
  if (SobreNo) Di("no", "No");
}

// No position arrives here: the flags left by the last FormMouseMove decide the answer, and a
// click with neither set leaves the dialog open.
void TDialogo::FormClick() {
  // The sound plays to its end before the answer closes the dialog.
  if (SobreSi) {
    TocaSonido(formats::kNombreSonidoClic);
    SetModalResult(platform::mrYes);
  } else if (SobreNo) {
    TocaSonido(formats::kNombreSonidoClic);
    SetModalResult(platform::mrNo);
  }
}

std::string TDialogo::Pregunta() const {
  std::string texto;
  // Empty lines add no stray space: "Save", "" and "now?" give "Save now?".
  for (const std::string* linea : {&Linea1, &Linea2, &Linea3})
    if (!linea->empty()) texto += (texto.empty() ? "" : " ") + *linea;
  return texto;
}

void TDialogo::TocaSonido(const std::string& fichero) {
  // The parts are joined as they stand, so any folder separators must already be in them.
  platform::PlaySound(Ruta + formats::kCarpetaSonidos + fichero);
}

// Keyboard play: the answer keys act as a click on their button, sound included.
void TDialogo::Responde(int resultado) {
  TocaSonido(formats::kNombreSonidoClic);
  SetModalResult(resultado);
}

void TDialogo::FormKeyPress(char& key) {
  if (key == 'y' || key == 'Y') Responde(platform::mrYes);
  if (key == 'n' || key == 'N') Responde(platform::mrNo);
}

void TDialogo::FormKeyDown(platform::Key key, platform::ShiftState) {
  // Goes through Responde like the N key, so it needs no pointer over the button.
  if (key == platform::Key::Escape) Responde(platform::mrNo);
}

// These are the same areas FormMouseMove tests, yes first.
std::vector<platform::Rect> TDialogo::ClickTargets() {
  // The hover areas include their right and bottom edges.
  return {kSi.toca.Rectangulo(), kNo.toca.Rectangulo()};
}

}  // namespace brindock
