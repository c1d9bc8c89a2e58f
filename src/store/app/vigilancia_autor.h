#pragma once
// Author mode (BRINDOCK_AUTHOR=1): the folders whose files a reload reads are watched (rooms,
// misc, database and each catalogue's folder), and when a file of the room on screen (its room
// file, its pictures), a catalogue index (base.dat) or a picture of the misc folder changes,
// or one of those folders is made or replaced, the room is loaded again as the F5 key loads
// it, once the files have been quiet for kSilencioRecargaMs. A room that no longer loads shows
// the load's error and stays on the screen as it was, so the author fixes the file and the
// next save loads it. Folders that cannot be watched are named once on standard error.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/file_watch.h"
#include "platform/window/application.h"

namespace brindock {

class TPantalla;

inline constexpr int kSilencioRecargaMs = 200;
// After the watch has been read it is left alone this long: a file written in a loop then
// costs a few reads a second, as the kernel merges its repeated events meanwhile.
inline constexpr int kDescansoVigiaMs = 100;

// The folders watched, relative to the store ("*": every folder there).
inline constexpr const char* kCarpetasVigiladas[] = {"rooms", "misc", "database", "database/*"};

class VigilanciaAutor {
 public:
  // Watches the program's folder; raises platform::Error when it cannot be watched.
  // `anade` stands for inotify_add_watch (tests); empty: the kernel's.
  VigilanciaAutor(platform::Application& app, TPantalla& pantalla,
                  platform::FolderWatch::AddWatch anade = {});
  ~VigilanciaAutor();
  VigilanciaAutor(const VigilanciaAutor&) = delete;
  VigilanciaAutor& operator=(const VigilanciaAutor&) = delete;

  // Whether a changed file (relative to the store folder, "/" separators) is one whose change
  // reloads the room on screen.
  static bool Afecta(const std::string& cambio, const std::string& sala);

 private:
  bool Atiende(int& espera_ms);
  void Recarga();
  void AvisaNoVigiladas();

  platform::Application& app_;
  TPantalla& pantalla_;
  platform::FolderWatch vigia_;
  std::optional<std::uint64_t> ultimo_cambio_;  // when the last change that counts was seen
  std::uint64_t descanso_hasta_ = 0;            // the watch is not read before then
  platform::OwnedHook<platform::Application::IdleWork>::Owner espera_;  // last: it goes first
};

// Reads the room `nombre` from the store at `ruta` as CargaSala reads it (room file, pictures,
// catalogue index), keeping nothing: a fault raises the error that the load would raise, before
// anything on the screen changes.
void PruebaSala(const std::string& ruta, const std::string& nombre);

}  // namespace brindock
