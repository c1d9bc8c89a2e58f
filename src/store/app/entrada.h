#pragma once
// The program entry and hand-back to the game.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/sesion.h"
#include "platform/window/backend.h"

namespace platform {
class Application;
}

namespace brindock {

// The configured launch keyword (argument 1 must equal it exactly).
const char* PalabraClave();

class TPantalla;
class TMenuJuego;

// The store's two forms, made as the program makes them: the screen, then the game menu, and
// the screen knowing its menu. Every place that runs the store (the program, the tests, the
// tools, the benchmarks, the fuzz targets) makes them through this.
struct Formularios {
  TPantalla& pantalla;
  TMenuJuego& menu;
};
Formularios CreaFormularios(platform::Application& app);

// What the command line asks for: whether argument 1 is the launch keyword `clave`, and the
// entry (argument 2, "OUTSIDE" when there is none). Only the arguments given are read,
// whatever the keyword.
struct Argumentos {
  bool aceptados = false;
  std::string entrada;
};
Argumentos LeeArgumentos(const std::vector<std::string>& argumentos, const std::string& clave);

// Steps 9 and 10 of the start without the message loop: prepares the screen for its Entrada,
// shows it and paints it once, as the program does before running it. Errors propagate.
void AbrePantalla(TPantalla& pantalla);

// Where the store's data is read from, as CarpetaTienda found it.
struct Tienda {
  std::string carpeta;     // with a trailing '/'; empty: the executable's own folder
  bool encontrada = true;  // false: no place tried holds a store, and `carpeta` is the program's
  std::string lugares;     // when not found: every place tried, for the error that names them
};
// A store known to be in `carpeta` (with a trailing '/'), as the tests and tools name theirs.
inline Tienda TiendaEn(std::string carpeta) {
  return {std::move(carpeta), true, {}};
}

// Runs the store from its command line (arguments after the program name) on the given
// backend, with the store in `tienda` as the program's folder, and returns the process exit
// code. A store not found fails the start at once with an error naming the places tried.
int EjecutaTienda(const std::vector<std::string>& argumentos,
                  std::unique_ptr<platform::Backend> backend, const Tienda& tienda,
                  const OpcionesSesion& opciones = {});

// Starts reading ahead the pictures the store loads first when it opens with these arguments
// (the game menu's, the screen's own and the entry room's; none when the keyword is refused),
// from the store in `tienda` (with a trailing '/'), while the program sets its window up. The
// loads take the bytes read only when the files have not changed since; see read_ahead.h.
void AdelantaImagenes(const std::vector<std::string>& argumentos, const std::string& tienda,
                      const std::string& carpeta_actual);

// The store the data is read from: the program's own folder when it holds a store (a rooms
// folder), else the folder BRINDOCK_STORE names when it holds one, else the current folder
// when it does (as the game starts the store from its data folder). When none holds a store,
// the program's folder, not found, with the places tried; EjecutaTienda on it then fails at
// once naming them. `store_variable` is the value of BRINDOCK_STORE (null: unset), resolved
// against `carpeta_actual` when relative, as is the current folder itself.
Tienda CarpetaTienda(const std::string& carpeta_programa, const char* store_variable,
                     const std::string& carpeta_actual);

}  // namespace brindock
