/*
 * Wires the optional extras into a running store and takes them out again when the session ends.
 * The constructor reads the environment and builds the helpers first, then hooks into the
 * application: an input observer feeds the recorder, and a key filter sends events through Tecla.
 * Tecla takes a few function keys for itself and passes the rest on to keyboard play. The
 * recording's header is read from disk as the recorder is created, so it holds the state the
 * session started from.
 */
#include "app/sesion.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/vigilancia_autor.h"
#include "formats/seleccion.h"
#include "platform/base/signals.h"
#include "platform/base/trace.h"
#include "platform/files/paths.h"
#include "platform/window/keyboard_play.h"
#include "platform/window/screenshot.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

// A missing file or one that cannot be opened gives nullopt, while an empty file gives an empty
// string, so a recording can tell the two apart.
std::optional<std::string> Bytes(const std::string& store_path) {
  if (!platform::FileExists(store_path)) return std::nullopt;
  std::ifstream in(platform::ResolvePath(store_path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The folder must end in its separator, since the names are appended to it directly. A selection
// file that is absent still gets its entry, with no contents.
platform::Recording CabeceraGrabacion(const std::vector<std::string>& argumentos,
                                      const std::string& carpeta_programa) {
  platform::Recording r;
  r.arguments = argumentos;
  r.folders.push_back({formats::kCarpetaJuego,
                       platform::DirectoryExists(carpeta_programa + formats::kCarpetaJuego)});
  for (const char* fichero : {formats::kFicheroSeleccion, formats::kFicheroNombre})
    r.files.push_back({fichero, Bytes(carpeta_programa + fichero)});
  return r;
}

std::vector<platform::LegacyHeaderLine> CabecerasAntiguas() {
  return {{"game", formats::kCarpetaJuego, true},
          {"select", formats::kFicheroSeleccion, false},
          {"name", formats::kFicheroNombre, false}};
}

Sesion::Sesion(platform::Application& app, TPantalla& pantalla,
               const std::vector<std::string>& argumentos, const OpcionesSesion& opciones)
    : app_(app), pantalla_(pantalla), opciones_(opciones) {
  platform::trace::InitFromEnvironment();
  const char* autor = std::getenv("BRINDOCK_AUTHOR");
  // Only the exact value "1" turns author mode on; "0", "yes" or an empty value leave it off.
  autor_ = autor && std::string(autor) == "1";
  if (autor_) {
    try {
      vigilancia_ = std::make_unique<VigilanciaAutor>(app_, pantalla_, opciones_.vigilancia);
    } catch (const std::exception& e) {
      // The author keys still work; only the reload on saving is missing.
      std::fprintf(stderr, "brindock: the store folder is not watched for changes: %s\n", e.what());
    }
  }
  const char* fichero = opciones_.grabar ? std::getenv("BRINDOCK_RECORD") : nullptr;
  // A variable set to nothing counts as unset. The recorder must exist before the observer is
  // added, because the observer uses it unchecked.
  if (fichero && *fichero) {
    grabadora_ = std::make_unique<platform::InputRecorder>(
        fichero, CabeceraGrabacion(argumentos, app.ExeFolder()), app.GetBackend().NowMs());
    graba_ = app_.input_observer.Add([this](const platform::Event& e) {
      platform::Form* target = e.target;
      // -1 stands for the active form or for no target at all; an index is recorded only when the
      // event goes to some other form.
      const int form = target && target != app_.ActiveForm() ? app_.FormIndex(target) : -1;
      grabadora_->Add(e, form, app_.GetBackend().NowMs());
    });
  }
  const char* habla = std::getenv("BRINDOCK_SPEAK");
  // Made even when hints are not asked for, because F6 uses it unchecked; hence also before the
  // key filter is installed.
  voz_ = std::make_unique<Voz>(opciones_.voz ? opciones_.voz : Voz::ConexionDelSistema(),
                               habla && std::string(habla) == "1");
  teclas_ = app_.key_filter.Take(
      [this](platform::Form& form, const platform::Event& e) { return Tecla(form, e); });
}

Sesion::~Sesion() {
  // A session ended by a signal says so last, so that its replay ends the same way.
  if (grabadora_ && platform::StopRequested())
    grabadora_->AddSignal(platform::StopSignal(), app_.GetBackend().NowMs());
}

// True means the key was dealt with here. The function keys return it even when they do nothing,
// as F12 with screenshots off or F5 outside author mode, so keyboard play never sees those
// presses.
bool Sesion::Tecla(platform::Form& form, const platform::Event& e) {
  if (e.type == platform::Event::Type::KeyDown) {
    if (e.key == platform::Key::F12) {
      if (opciones_.capturas) {
        const std::string ruta = platform::SaveScreenshot(platform::ScreenPicture(app_),
                                                          platform::PicturesFolder(std::getenv),
                                                          platform::TimestampNow());
        std::fprintf(stderr, "brindock: screenshot saved as %s\n", ruta.c_str());
      }
      return true;
    }
    if (e.key == platform::Key::F6) {
      voz_->Alterna();
      return true;
    }
    if (e.key == platform::Key::F7) {
      if (&form == &pantalla_) pantalla_.DiDescripcion();
      return true;
    }
    if (e.key == platform::Key::F2 || e.key == platform::Key::F5) {
      if (autor_ && &form == &pantalla_) {
        if (e.key == platform::Key::F2)
          pantalla_.AlternaContornos();
        else
          pantalla_.RecargaSala();
      }
      return true;
    }
  }
  // Events other than key presses also arrive here, including the release of a function key taken
  // above.
  return platform::KeyboardPlay(app_, form, e);
}

}  // namespace brindock
