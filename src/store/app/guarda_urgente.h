#pragma once
// The saved selections when the program ends on a termination signal and cannot end in time:
// a copy of them, kept up to date for the signal watcher to write.
#include <string>

#include "formats/seleccion.h"
#include "platform/window/hooks.h"

namespace platform {
class Application;
}

namespace brindock {

class TPantalla;

// Writes GAME\SELECT.DAT and GAME\NAME.DAT under `carpeta` (with its trailing separator) as
// Guarda does; an empty name is written, and left in `nombre`, as "PLAYER".
void EscribeSelecciones(const std::string& carpeta, const formats::Selecciones& selecciones,
                        std::string& nombre);

// The store folder and the two files' paths resolved in it. Resolving reads the folders the
// main thread set; the signal watcher's save gets them resolved beforehand.
struct FicherosSelecciones {
  std::string carpeta;
  std::string seleccion;
  std::string nombre;
};
FicherosSelecciones ResuelveFicheros(const std::string& carpeta);
void EscribeSelecciones(const FicherosSelecciones& ficheros,
                        const formats::Selecciones& selecciones, std::string& nombre);

// Publishes a copy of the screen's selections now and after every event the message loops
// handle (when they changed), as what the signal watcher writes if the program is stuck.
// Stops when the returned guard goes away.
class VigilaSelecciones {
 public:
  VigilaSelecciones(platform::Application& app, TPantalla& pantalla);
  ~VigilaSelecciones();
  VigilaSelecciones(const VigilaSelecciones&) = delete;
  VigilaSelecciones& operator=(const VigilaSelecciones&) = delete;

 private:
  void Publica();

  platform::Application& app_;
  TPantalla& pantalla_;
  std::string carpeta_;
  bool publicado_ = false;
  formats::Selecciones selecciones_;
  std::string nombre_;
  platform::Observers<>::Handle tras_evento_;  // last: it goes first
};

}  // namespace brindock
