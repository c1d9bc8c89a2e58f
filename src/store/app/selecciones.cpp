// Saved selections: GAME\SELECT.DAT (five 32-bit little-endian integers) and GAME\NAME.DAT
// (the player's name and a 0 byte), beside the program, for the game to read.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "app/guarda_urgente.h"
#include "app/sesion.h"
#include "dialogs/menu.h"
#include "formats/seleccion.h"
#include "platform/base/error_output.h"
#include "platform/base/errors.h"
#include "platform/base/trace.h"
#include "platform/files/file_read.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

std::string Carpeta() {
  return platform::Application::Get().ExeFolder();
}

// Both files are opened for reading and writing, also to read them: a write-protected file is
// not read at all. Anything but a regular file (a FIFO, a device) counts as missing. A path
// that leaves the store cannot happen here, but would count as missing too.
platform::OpenedFile AbreParaLeer(const std::string& ruta) {
  try {
    return platform::OpenRegularFile(platform::ResolvePath(ruta), true);
  } catch (const platform::Error&) {
    platform::OpenedFile fallo;
    fallo.status = platform::FileStatus::Missing;
    return fallo;
  }
}

// Once per file and run, since the store saves at start and at the end. The signal watcher
// may save on a thread of its own while the main thread is stuck, so nothing here waits for
// a lock: the flag is atomic and the line goes to standard error without waiting.
void AvisaUnaVez(std::atomic<bool>& avisado, const std::string& texto) {
  if (avisado.exchange(true)) return;
  // Paths and link targets are the store author's text: no control character reaches the
  // terminal.
  const std::string escapado = platform::Printable(texto);
  platform::WriteErrorLine("brindock: " + escapado);
  BRINDOCK_TRACE(platform::trace::kFiles, escapado);
}

// Whether the folder of a resolved path is there: with no GAME folder there is nothing to
// save to, which is no fault (the game makes that folder). No lock, as above.
bool HayCarpeta(const std::string& ruta) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::path(ruta).parent_path(), error);
}

// Every failure to write is absorbed: the old file stays as it was. `contenido` runs only
// once the file can be written. A file that leads out of the store folder through a link is
// never written, and this is said once; so is a file that cannot be written in a GAME folder
// that is there (a read-only store): the player is told that `perdido` is not kept.
void Reemplaza(const std::string& ruta, const std::function<std::string()>& contenido,
               const std::string& carpeta, std::atomic<bool>& avisado, const char* perdido) {
  try {
    platform::ReplaceResolvedFile(ruta, contenido, carpeta);
  } catch (const platform::ELinkOutsideFolder& e) {
    AvisaUnaVez(avisado, std::string(e.what()) + " (a link out of the store is not written)");
  } catch (const platform::Error& e) {
    if (HayCarpeta(ruta))
      AvisaUnaVez(avisado, std::string(e.what()) + " (" + perdido + " not saved)");
    BRINDOCK_TRACE(platform::trace::kFiles, ruta + " not saved: " + e.what());
  }
}

std::atomic<bool> g_avisado_seleccion{false};
std::atomic<bool> g_avisado_nombre{false};

}  // namespace

void OlvidaAvisosDeEnlaces() {
  g_avisado_seleccion = false;
  g_avisado_nombre = false;
}

void TPantalla::Recupera() {
  TMenuJuego& menu = *MenuJuego;
  menu.OpcionDoble = 0;
  menu.OpcionTriple = 0;
  menu.JuegoElegido = 10;
  menu.NombreJugador = "PLAYER1";

  // A short file keeps the defaults for the integers it lacks.
  {
    platform::OpenedFile f = AbreParaLeer(Carpeta() + formats::kFicheroSeleccion);
    if (f.status == platform::FileStatus::Ok) {
      std::string bytes;
      platform::ReadUpTo(f.handle, bytes, formats::kBytesSeleccion);  // what was read counts
      formats::Selecciones s{BarcoElegido, TablaElegida, menu.OpcionDoble, menu.OpcionTriple,
                             menu.JuegoElegido};
      formats::AplicaEnteros(formats::LeeEnteros(bytes), s);
      BarcoElegido = s.Barco;
      TablaElegida = s.Tabla;
      menu.OpcionDoble = s.OpcionDoble;
      menu.OpcionTriple = s.OpcionTriple;
      menu.JuegoElegido = s.Juego;
    }
  }

  // The name ends at a 0 byte or at the end of the file; a read error keeps what was read.
  {
    platform::OpenedFile f = AbreParaLeer(Carpeta() + formats::kFicheroNombre);
    if (f.status == platform::FileStatus::Ok) {
      formats::LectorNombre lector;
      std::string trozo;
      bool sigue = true;
      while (sigue) {
        trozo.clear();
        if (!platform::ReadUpTo(f.handle, trozo, 64 * 1024) || trozo.empty()) break;
        sigue = lector.Anade(trozo);
      }
      menu.NombreJugador = lector.Nombre();
    }
  }

  menu.Edit1.SetText(menu.NombreJugador);
  menu.Actualiza();
}

void TPantalla::Guarda() {
  TMenuJuego& menu = *MenuJuego;
  EscribeSelecciones(
      Carpeta(),
      {BarcoElegido, TablaElegida, menu.OpcionDoble, menu.OpcionTriple, menu.JuegoElegido},
      menu.NombreJugador);
}

FicherosSelecciones ResuelveFicheros(const std::string& carpeta) {
  return {carpeta, platform::ResolvePath(carpeta + formats::kFicheroSeleccion),
          platform::ResolvePath(carpeta + formats::kFicheroNombre)};
}

void EscribeSelecciones(const std::string& carpeta, const formats::Selecciones& selecciones,
                        std::string& nombre) {
  EscribeSelecciones(ResuelveFicheros(carpeta), selecciones, nombre);
}

void EscribeSelecciones(const FicherosSelecciones& ficheros,
                        const formats::Selecciones& selecciones, std::string& nombre) {
  Reemplaza(
      ficheros.seleccion, [&] { return formats::EscribeSeleccion(selecciones); }, ficheros.carpeta,
      g_avisado_seleccion, "the choices are");
  Reemplaza(
      ficheros.nombre,
      [&] {
        if (nombre.empty()) nombre = "PLAYER";
        return formats::EscribeNombre(nombre);
      },
      ficheros.carpeta, g_avisado_nombre, "the player's name is");
}

}  // namespace brindock
