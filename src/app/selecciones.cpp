// Saved selections: GAME\SELECT.DAT (five 32-bit little-endian integers) and GAME\NAME.DAT
// (the player's name and a 0 byte), beside the program, for the game to read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/guarda_urgente.h"
#include "dialogs/menu.h"
#include "formats/seleccion.h"
#include "platform/application.h"
#include "platform/paths.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded (a late write error shows up here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Carpeta() {
  return platform::Application::Get().ExeFolder();
}

// Reads exactly n bytes; false at the end of the file or on an error.
bool LeeTodo(int fd, void* destino, size_t n) {
  auto* p = static_cast<unsigned char*>(destino);
  while (n > 0) {
    const ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

bool EscribeTodo(int fd, const void* origen, size_t n) {
  const auto* p = static_cast<const unsigned char*>(origen);
  while (n > 0) {
    const ssize_t r = ::write(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// Both files are opened for reading and writing, also to read them: a write-protected file is
// not read at all.
int AbreParaLeer(const std::string& ruta) {
  return ::open(platform::ResolvePath(ruta).c_str(), O_RDWR | O_CLOEXEC);
}

// Replaces a selection file whole. The new contents go to a temporary file in the same folder
// first and are renamed over the old file only when completely written, so a crash, a full
// disk or a write error never leaves a short file in place of the player's selections. An
// existing file that cannot be written is left alone, as is everything when the folder is
// missing (it is not created). `antes_de_escribir` runs once the file could be created.
template <class Prepara>
bool Reemplaza(const std::string& ruta, Prepara&& antes_de_escribir) {
  const std::string destino = platform::ResolvePath(ruta);
  struct stat anterior {};
  const bool existia = ::stat(destino.c_str(), &anterior) == 0;
  if (existia) {
    // A write-protected file refuses to be replaced.
    Descriptor prueba(::open(destino.c_str(), O_WRONLY | O_CLOEXEC));
    if (!prueba.Valid()) return false;
  }
  const size_t barra = destino.find_last_of('/');
  const std::string carpeta =
      barra == std::string::npos ? std::string(".") : destino.substr(0, barra);
  std::string plantilla = carpeta + "/.brindock-XXXXXX";
  Descriptor temporal(::mkstemp(plantilla.data()));
  if (!temporal.Valid()) return false;
  mode_t modo;
  if (existia) {
    modo = anterior.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  const std::string contenido = antes_de_escribir();
  const bool bien = ::fchmod(temporal.Get(), modo) == 0 &&
                    EscribeTodo(temporal.Get(), contenido.data(), contenido.size()) &&
                    ::fsync(temporal.Get()) == 0 && temporal.Close() &&
                    ::rename(plantilla.c_str(), destino.c_str()) == 0;
  if (!bien) {
    temporal.Close();
    ::unlink(plantilla.c_str());
  }
  return bien;
}

}  // namespace

void TPantalla::Recupera() {
  TMenuJuego& menu = *MenuJuego;
  menu.OpcionDoble = 0;
  menu.OpcionTriple = 0;
  menu.JuegoElegido = 10;
  menu.NombreJugador = "PLAYER1";

  // A short file keeps the defaults for the integers it lacks.
  {
    Descriptor f(AbreParaLeer(Carpeta() + "GAME\\SELECT.DAT"));
    if (f.Valid()) {
      std::string bytes;
      unsigned char b[4 * formats::kEnterosSeleccion];
      size_t n = 0;
      while (n < sizeof b && LeeTodo(f.Get(), b + n, 1)) ++n;
      bytes.assign(reinterpret_cast<const char*>(b), n);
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

  // The name ends at a 0 byte or at the end of the file.
  {
    Descriptor f(AbreParaLeer(Carpeta() + "GAME\\NAME.DAT"));
    if (f.Valid()) {
      menu.NombreJugador.clear();
      unsigned char c;
      while (LeeTodo(f.Get(), &c, 1) && c != 0) menu.NombreJugador.push_back(static_cast<char>(c));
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

void EscribeSelecciones(const std::string& carpeta, const formats::Selecciones& selecciones,
                        std::string& nombre) {
  Reemplaza(carpeta + "GAME\\SELECT.DAT", [&] { return formats::EscribeSeleccion(selecciones); });

  Reemplaza(carpeta + "GAME\\NAME.DAT", [&] {
    if (nombre.empty()) nombre = "PLAYER";
    return formats::EscribeNombre(nombre);
  });
}

}  // namespace brindock
