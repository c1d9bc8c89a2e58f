#include "app/guarda_urgente.h"

#include "dialogs/menu.h"
#include "platform/base/signals.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"

namespace brindock {

VigilaSelecciones::VigilaSelecciones(platform::Application& app, TPantalla& pantalla)
    : app_(app), pantalla_(pantalla), carpeta_(app.ExeFolder()) {
  Publica();
  tras_evento_ = app_.after_event.Add([this] { Publica(); });
}

VigilaSelecciones::~VigilaSelecciones() {
  tras_evento_.Reset();
  platform::PublishEmergencySave(nullptr);
}

void VigilaSelecciones::Publica() {
  const TMenuJuego& menu = *pantalla_.MenuJuego;
  const formats::Selecciones ahora{pantalla_.BarcoElegido, pantalla_.TablaElegida, menu.OpcionDoble,
                                   menu.OpcionTriple, menu.JuegoElegido};
  const auto iguales = [](const formats::Selecciones& a, const formats::Selecciones& b) {
    return a.Barco == b.Barco && a.Tabla == b.Tabla && a.OpcionDoble == b.OpcionDoble &&
           a.OpcionTriple == b.OpcionTriple && a.Juego == b.Juego;
  };
  // Most events change nothing: the copy is made only when something did.
  if (publicado_ && iguales(ahora, selecciones_) && menu.NombreJugador == nombre_) return;
  publicado_ = true;
  selecciones_ = ahora;
  nombre_ = menu.NombreJugador;
  // Everything the save needs travels with it, paths resolved here: the watcher's thread
  // touches nothing of the main thread's.
  platform::PublishEmergencySave(
      [ficheros = ResuelveFicheros(carpeta_), selecciones = ahora, nombre = nombre_]() mutable {
        EscribeSelecciones(ficheros, selecciones, nombre);
      });
}

}  // namespace brindock
