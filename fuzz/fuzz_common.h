#pragma once
// Shared by the fuzz targets: one scratch folder per process, laid out as a store folder, and
// one headless application with the store's screen and game menu.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/entrada.h"
#include "dialogs/menu.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"

namespace fuzzing {

// The scratch folder, with a trailing '/'. It is removed when the process ends normally (a
// crash leaves it for a look).
inline const std::string& Folder() {
  struct Scratch {
    Scratch() {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "brindock-fuzz-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) std::abort();
      for (const char* sub : {"rooms", "misc", "GAME", "database/CAT", "clips"})
        std::filesystem::create_directories(std::filesystem::path(pattern) / sub);
      path = pattern + "/";
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::string path;
  };
  static const Scratch scratch;
  return scratch.path;
}

// Writes the input as a file under the scratch folder and returns its native path. The old
// file is removed first: truncating a written file makes ext4 flush it to disk on every run.
inline std::string Write(const std::string& relative, const std::uint8_t* data, size_t size) {
  const std::string path = Folder() + relative;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

struct Store {
  Store() {
    auto owned = std::make_unique<platform::HeadlessBackend>();
    backend = owned.get();
    backend->keep_frames = false;
    app = std::make_unique<platform::Application>(std::move(owned));
    app->title = "Brindock";
    app->SetExeFolder(Folder());
    const brindock::Formularios formularios = brindock::CreaFormularios(*app);
    screen = &formularios.pantalla;
    menu = &formularios.menu;
    screen->Ruta = Folder();
  }
  // Drops what the backend recorded, so a long run does not grow.
  void Forget() {
    backend->boxes.clear();
    backend->sounds.clear();
    backend->clips.clear();
    backend->sleeps.clear();
    backend->cursors.clear();
    backend->shown_forms.clear();
  }

  platform::HeadlessBackend* backend = nullptr;
  std::unique_ptr<platform::Application> app;
  brindock::TPantalla* screen = nullptr;
  brindock::TMenuJuego* menu = nullptr;
};

inline Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace fuzzing
