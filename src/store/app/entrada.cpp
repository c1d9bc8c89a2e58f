// The program entry: forms, saved selections, the launch keyword, the entry, the message
// loop and the exit code handed back to the game.
#include "app/entrada.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "app/guarda_urgente.h"
#include "dialogs/menu.h"
#include "formats/ficheros.h"
#include "platform/base/signals.h"
#include "platform/files/folders.h"
#include "platform/files/paths.h"
#include "platform/files/read_ahead.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/application.h"
#include "platform/window/system.h"
#include "screen/pantalla.h"

namespace brindock {

const char* PalabraClave() {
  return BRINDOCK_LAUNCH_KEYWORD;
}

Argumentos LeeArgumentos(const std::vector<std::string>& argumentos, const std::string& clave) {
  Argumentos leidos;
  leidos.aceptados = (argumentos.empty() ? std::string() : argumentos[0]) == clave;
  leidos.entrada = argumentos.size() < 2 ? formats::kSalaFuera : argumentos[1];
  return leidos;
}

Formularios CreaFormularios(platform::Application& app) {
  TPantalla& pantalla = app.CreateForm<TPantalla>();
  TMenuJuego& menu = app.CreateForm<TMenuJuego>();
  pantalla.MenuJuego = &menu;
  return {pantalla, menu};
}

void AbrePantalla(TPantalla& pantalla) {
  pantalla.PreparaEntrada();
  // What was drawn while the screen was hidden (the panel of the entry load) was never on
  // screen: the window opens blank until the first paint below.
  platform::Canvas& lienzo = pantalla.GetCanvas();
  lienzo.brush_color = platform::clBlack;
  lienzo.FillRect(platform::Rect{0, 0, pantalla.ClientWidth(), pantalla.ClientHeight()});
  pantalla.Show();
  pantalla.RatonActivo = true;
  pantalla.FormPaint();
  platform::DropReadAhead();  // what the start read ahead and did not load
}

namespace {

// Steps 9 and 10 of the start: prepare and show the screen, then run it. An error that
// escapes the preparation or the first paint ends the program (exit code 1).
void AbreTienda(platform::Application& app, TPantalla& pantalla) {
  try {
    AbrePantalla(pantalla);
  } catch (const std::exception& e) {
    app.ShowStartupError(e);
    return;
  }
  app.Run();
  pantalla.Guarda();
}

}  // namespace

void AdelantaImagenes(const std::vector<std::string>& argumentos, const std::string& tienda,
                      const std::string& carpeta_actual) {
  const Argumentos leidos = LeeArgumentos(argumentos, PalabraClave());
  if (!leidos.aceptados) return;
  // MENUGAME opens the store on GAME after the menu.
  const std::string sala =
      leidos.entrada == formats::kEntradaMenuJuego ? formats::kSalaJuego : leidos.entrada;
  // In the order the start loads them: the game menu's, the screen's, the entry room's.
  std::vector<std::string> imagenes;
  for (const char* imagen : formats::kImagenesMenu) imagenes.push_back(tienda + imagen);
  for (const char* imagen : formats::kImagenesPreparacion) imagenes.push_back(tienda + imagen);
  for (const formats::FicherosDeSala::Imagen& imagen : formats::ConjuntoSala(sala).imagenes)
    imagenes.push_back(tienda + imagen.ruta);
  const platform::FolderScope carpetas({tienda, carpeta_actual});
  platform::ReadPicturesAhead(imagenes);
}

Tienda CarpetaTienda(const std::string& carpeta_programa, const char* store_variable,
                     const std::string& carpeta_actual) {
  const auto con_barra = [](std::string f) {
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
  };
  const auto tiene_tienda = [](const std::string& f) {
    return !f.empty() && platform::DirectoryExists(f + "rooms");
  };
  if (tiene_tienda(carpeta_programa)) return TiendaEn(carpeta_programa);
  std::string lugares = "the program's folder " + carpeta_programa;
  const std::filesystem::path actual(carpeta_actual);
  if (store_variable && *store_variable) {
    const std::string f = con_barra((actual / store_variable).lexically_normal().string());
    if (tiene_tienda(f)) return TiendaEn(f);
    lugares += ", BRINDOCK_STORE " + f;
  } else {
    lugares += ", BRINDOCK_STORE (not set)";
  }
  if (tiene_tienda(con_barra(carpeta_actual))) return TiendaEn(con_barra(carpeta_actual));
  lugares += " and the current folder " + con_barra(carpeta_actual);
  return {carpeta_programa, false, lugares};
}

int EjecutaTienda(const std::vector<std::string>& argumentos,
                  std::unique_ptr<platform::Backend> backend, const Tienda& tienda,
                  const OpcionesSesion& opciones) {
  platform::Application app(std::move(backend));
  if (!tienda.carpeta.empty()) app.SetExeFolder(tienda.carpeta);
  app.exit_code = -1;
  app.title = "Brindock";
  try {
    // No store anywhere: say where one was looked for.
    if (!tienda.encontrada)
      throw platform::EInOutError("No store found (a folder with a rooms folder): tried " +
                                  tienda.lugares);
    const Formularios formularios = CreaFormularios(app);
    TPantalla& pantalla = formularios.pantalla;
    TMenuJuego& menu = formularios.menu;
    Sesion sesion(app, pantalla, argumentos, opciones);
    // Read before the keyword test: the files are read even when the store refuses to run.
    pantalla.Recupera();
    const Argumentos leidos = LeeArgumentos(argumentos, PalabraClave());
    if (!leidos.aceptados) {
      // Refused: the selections are read but never written, whatever ends the program.
      platform::MessageDlgError("You must run ZORBALIN.EXE to enter Brindock.");
    } else {
      const VigilaSelecciones vigila(app, pantalla);
      pantalla.Entrada = leidos.entrada;
      if (pantalla.Entrada == formats::kEntradaMenuJuego) {
        if (menu.ShowModal() == platform::mrOk) pantalla.EjecutaJuego();
        pantalla.Entrada = formats::kSalaJuego;
      }
      pantalla.Guarda();
      if (app.exit_code == -1 && !platform::StopRequested()) AbreTienda(app, pantalla);
    }
  } catch (const std::exception& e) {
    app.ShowStartupError(e);
  }
  // The screen's FormDestroy sets the web-page exit code.
  try {
    app.DestroyForms();
  } catch (const std::exception& e) {
    app.ShowStartupError(e);
  }
  // Ended by a termination signal: the selections are written, the game learns which signal.
  if (const int senal = platform::TakeStopRequest()) return platform::ExitCodeOfSignal(senal);
  return app.exit_code;
}

}  // namespace brindock
