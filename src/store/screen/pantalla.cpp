// The screen form: its settings, and the handlers of its start and end.
#include "screen/pantalla.h"
#include "formats/ficheros.h"

#include "dialogs/menu.h"
#include "platform/window/application.h"

namespace brindock {
namespace {

// Every hover flag of the screen.
constexpr bool TPantalla::*kSobre[] = {
    &TPantalla::SobrePaginaAnterior,
    &TPantalla::SobrePaginaSiguiente,
    &TPantalla::SobreProductoAnterior,
    &TPantalla::SobreProductoSiguiente,
    &TPantalla::SobreTextoArriba,
    &TPantalla::SobreTextoAbajo,
    &TPantalla::SobreVolver,
    &TPantalla::SobreSalir,
    &TPantalla::SobreWeb,
    &TPantalla::SobreBoton1,
    &TPantalla::SobreBoton2,
    &TPantalla::SobreBoton3,
    &TPantalla::SobreBoton4,
    &TPantalla::SobreArticulo1,
    &TPantalla::SobreArticulo2,
    &TPantalla::SobreArticulo3,
    &TPantalla::SobreArticulo4,
};

}  // namespace

bool TPantalla::AlgoEncendido() const {
  for (bool TPantalla::*f : kSobre)
    if (this->*f) return true;
  return false;
}

std::array<platform::Bitmap*, 10> TPantalla::Imagenes() {
  return {&ImagenLuz, &ImagenBase,         &ImagenFondo,     &PanelLuz,        &Panel,
          &Flechas,   &FlechasProductoLuz, &FlechasProducto, &FlechasTextoLuz, &FlechasTexto};
}

TPantalla::TPantalla() {
  caption = "Brindock";
  color = platform::clBlack;
  stay_on_top = true;
  position = platform::FormPosition::ScreenCenter;
  SetClientSize(415, 243);  // PreparaEntrada makes it 640 x 480
  GetCanvas().font = platform::Font{"MS Sans Serif", 9, platform::clBlack, 0};  // height -12

  // The clip player: AVI video, below the visible client area, no buttons of its own.
  MediaPlayer.device_type = platform::DeviceType::AVIVideo;
  MediaPlayer.on_notify = [this] { MediaPlayerNotify(); };

  Memo.visible = false;
  Memo.enabled = false;
  Memo.read_only = true;
}

TPantalla::~TPantalla() = default;

void TPantalla::FormCreate() {
  BarcoElegido = 0;
  TablaElegida = 0;
  RatonActivo = false;
}

void TPantalla::FormClose(platform::CloseAction& action) {
  BorraZonas();
  action = platform::CloseAction::Free;
}

void TPantalla::FormDestroy() {
  LiberaTodo();
}

void TPantalla::FormKeyPress(char&) {
  // The screen has no keyboard commands.
}

void TPantalla::MediaPlayerNotify() {
  if (MediaPlayer.Mode() == platform::MediaMode::Stopped) RatonActivo = true;
  MediaPlayer.notify = true;
}

void TPantalla::EjecutaJuego() {
  platform::Application::Get().exit_code = MenuJuego->JuegoElegido;
  if (Entrada != formats::kEntradaMenuJuego) Close();
}

}  // namespace brindock
