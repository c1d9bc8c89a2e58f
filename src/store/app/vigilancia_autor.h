#pragma once
// Author mode (BRINDOCK_AUTHOR=1): the store folder is watched, and when a file of the room on
// screen (its room file, its pictures), a catalogue index (base.dat) or a picture of the misc
// folder changes, the room is loaded again as the F5 key loads it, once the files have been
// quiet for kSilencioRecargaMs. A room that no longer loads shows the load's error and stays
// on the screen as it was, so the author fixes the file and the next save loads it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_watch.h"
#include "platform/window/application.h"

namespace brindock {

class TPantalla;

inline constexpr int kSilencioRecargaMs = 200;

class VigilanciaAutor {
 public:
  // Watches the program's folder; raises platform::Error when it cannot be watched.
  VigilanciaAutor(platform::Application& app, TPantalla& pantalla);
  ~VigilanciaAutor();
  VigilanciaAutor(const VigilanciaAutor&) = delete;
  VigilanciaAutor& operator=(const VigilanciaAutor&) = delete;

  // Whether a changed file (relative to the store folder, "/" separators) is one whose change
  // reloads the room on screen.
  static bool Afecta(const std::string& cambio, const std::string& sala);

 private:
  bool Atiende(int& espera_ms);
  void Recarga();

  platform::Application& app_;
  TPantalla& pantalla_;
  platform::FolderWatch vigia_;
  std::optional<std::uint64_t> ultimo_cambio_;  // when the last change that counts was seen
};

// Reads the room `nombre` from the store at `ruta` as CargaSala reads it (room file, pictures,
// catalogue index), keeping nothing: a fault raises the error that the load would raise, before
// anything on the screen changes.
void PruebaSala(const std::string& ruta, const std::string& nombre);

}  // namespace brindock
