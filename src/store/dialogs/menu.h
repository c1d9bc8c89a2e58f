#pragma once
// The game menu: the player's name and three settings; PLAY hands the game choice back.
#include <cstdint>
#include <string>

#include "platform/pictures/bitmap.h"
#include "platform/window/controls.h"
#include "platform/window/forms.h"

namespace brindock {

class TMenuJuego : public platform::Form {
 public:
  TMenuJuego();
  ~TMenuJuego() override;

  platform::Image Image2{*this};  // QUIT
  platform::Image Image3{*this};  // PLAY
  platform::Image Image4{*this}, Image5{*this}, Image6{*this}, Image7{*this}, Image8{*this},
      Image9{*this}, Image10{*this}, Image11{*this}, Image12{*this};
  platform::Edit Edit1{*this};

  platform::Bitmap Fondo, MarcaLuz, MarcaBase;
  std::int32_t JuegoElegido = 0;
  std::int32_t OpcionDoble = 0;
  std::int32_t OpcionTriple = 0;
  std::string NombreJugador;

  void FormCreate() override;
  void FormDestroy() override;
  void FormPaint() override;
  void Actualiza();

  // Spoken hints: the control under the pointer and its setting, said when the pointer comes
  // to it and after a click changes it.
  void PointerMoved(int x, int y) override;
  std::string DescribeControl(int x, int y) const;
  int RatonX = -1, RatonY = -1;

  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image5Click();
  void Image6Click();
  void Image7Click();
  void Image8Click();
  void Image9Click();
  void Image10Click();
  void Image11Click();
  void Image12Click();
};

}  // namespace brindock
