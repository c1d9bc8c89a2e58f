// brindock KEYWORD [ENTRY]: the store, in a real window. The exit code goes back to the game.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
  // First, before SDL or the audio driver start threads: they inherit the blocked signals.
  const platform::SignalWatcher watcher;
  const std::vector<std::string> argumentos(argv + 1, argv + argc);
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::string actual = error ? std::string() : current.string();
  const std::string tienda =
      brindock::CarpetaTienda(platform::ExecutableFolder(), std::getenv("BRINDOCK_STORE"), actual);
  // The first pictures are read while SDL reaches the display.
  brindock::AdelantaImagenes(argumentos, tienda, actual);
  std::unique_ptr<platform::Backend> backend;
  try {
    backend = platform::CreateSdlBackend();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brindock: %s\n", e.what());
    return 1;
  }
  // -1 (keyword refused) reaches the caller as 255; a termination signal gives 128 + signal.
  return brindock::EjecutaTienda(argumentos, std::move(backend), tienda);
}
