#pragma once
// What the program adds around a session of the store for its players and store authors:
// recording the input (BRINDOCK_RECORD), tracing (BRINDOCK_TRACE), keyboard play, F12
// screenshots, spoken hints (BRINDOCK_SPEAK=1, F6 and F7), and for store authors
// (BRINDOCK_AUTHOR=1) the keys F2 and F5 and the room reloaded when its files change.
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_watch.h"
#include "platform/window/application.h"
#include "platform/window/record.h"
#include "voz/voz.h"

namespace brindock {

class TPantalla;
class VigilanciaAutor;

struct OpcionesSesion {
  bool grabar = true;    // BRINDOCK_RECORD is honoured
  bool capturas = true;  // F12 writes screenshots
  Voz::Conexion voz;     // how spoken hints reach a speech service (empty: speech-dispatcher)
  platform::FolderWatch::AddWatch vigilancia;  // how author mode watches a folder (empty: inotify)
};

class Sesion {
 public:
  // Raises platform::RecordingError when the recording cannot be created.
  Sesion(platform::Application& app, TPantalla& pantalla,
         const std::vector<std::string>& argumentos, const OpcionesSesion& opciones);
  ~Sesion();
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

 private:
  bool Tecla(platform::Form& form, const platform::Event& event);

  platform::Application& app_;
  TPantalla& pantalla_;
  OpcionesSesion opciones_;
  bool autor_ = false;
  std::unique_ptr<platform::InputRecorder> grabadora_;
  std::unique_ptr<Voz> voz_;
  std::unique_ptr<VigilanciaAutor> vigilancia_;  // author mode only
  // Last, so that they go first: nothing calls into the session once it is being taken down.
  platform::Observers<const platform::Event&>::Handle graba_;
  platform::OwnedHook<platform::Application::KeyFilter>::Owner teclas_;
};

// The header of a recording of this run: the arguments, the GAME folder and the selection
// files as they are now.
platform::Recording CabeceraGrabacion(const std::vector<std::string>& argumentos,
                                      const std::string& carpeta_programa);

// How recordings of the earlier format named the GAME folder and the selection files
// ("game yes", "select 0100...", "name 4a4f..."), so that they still replay.
std::vector<platform::LegacyHeaderLine> CabecerasAntiguas();

// A selection file that leads out of the store through a link, or that cannot be written in
// its GAME folder, is said once per run; tests,
// which run many stores in one process, make the next one say it again.
void OlvidaAvisosDeEnlaces();

}  // namespace brindock
