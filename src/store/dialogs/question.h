#pragma once
// The yes/no question dialog, in two looks.
#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/window/forms.h"
#include "rotulos/fonter.h"

namespace brindock {

class TDialogo : public platform::Form {
 public:
  TDialogo();
  ~TDialogo() override;

  platform::Bitmap Fondo, FondoLuz;
  bool SobreSi = false;
  bool SobreNo = false;
  bool Cargado = false;
  TFuente Fuente;
  std::string Linea1, Linea2, Linea3;
  bool EstiloB = false;
  std::string Ruta;  // the program's folder, for the click sound

  void FormCreate() override;
  void FormDestroy() override;
  void FormClose(platform::CloseAction& action) override;
  void FormPaint() override;
  void FormClick() override;
  void FormMouseMove(platform::ShiftState shift, int x, int y) override;
  void TocaSonido(const std::string& fichero);
  // Keyboard play: Y answers yes, N and Esc answer no.
  void FormKeyPress(char& key) override;
  void FormKeyDown(platform::Key key, platform::ShiftState shift) override;
  std::vector<platform::Rect> ClickTargets() override;
  void Responde(int resultado);
  // The three lines as one text, as they are said aloud.
  std::string Pregunta() const;
};

}  // namespace brindock
