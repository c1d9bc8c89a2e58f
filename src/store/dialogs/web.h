#pragma once
// The web-page dialog: six page choices; a click on a lit one ends it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/window/forms.h"

namespace brindock {

class TWebForm : public platform::Form {
 public:
  TWebForm();
  ~TWebForm() override;

  platform::Bitmap FondoLuz, Fondo;
  bool SobreOpcion = false;
  bool Cargado = false;
  std::int32_t Pagina = 0;
  std::string Ruta;

  void FormCreate() override;
  void FormDestroy() override;
  void FormClose(platform::CloseAction& action) override;
  void FormPaint() override;
  void FormClick() override;
  void FormMouseMove(platform::ShiftState shift, int x, int y) override;
  std::vector<platform::Rect> ClickTargets() override;  // keyboard play (web.cpp)
};

}  // namespace brindock
