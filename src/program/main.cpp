// brindock KEYWORD [ENTRY]: the store, in a real window. The exit code goes back to the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "platform/base/signals.h"
#include "platform/files/paths.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr const char* kHelp =
    "usage: brindock " BRINDOCK_LAUNCH_KEYWORD
    " [ENTRY]\n"
    "The equipment store. The game starts it from the folder that holds the store's data, with\n"
    "the launch keyword as the first argument; ENTRY is a room name (default OUTSIDE) or\n"
    "MENUGAME for the game menu alone. The exit code hands the player's choice to the game.\n"
    "brindock-sample plays the sample store.\n"
    "\n"
    "  --help     this text (only as the one argument)\n"
    "  --version  the version (only as the one argument)\n"
    "\n"
    "See brindock(1) for the exit codes, the files and the environment variables.\n";

}  // namespace

int main(int argc, char** argv) {
  // Only ever as the one argument: the game passes its keyword first, so nothing else changes.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("brindock %s\n", BRINDOCK_VERSION);
    return 0;
  }
  // First, before SDL or the audio driver start threads: they inherit the blocked signals.
  const platform::SignalWatcher watcher;
  // Before the read-ahead and the fonts start their threads: see the function.
  platform::ConnectSdlSessionBus();
  const std::vector<std::string> argumentos(argv + 1, argv + argc);
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::string actual = error ? std::string() : current.string();
  const brindock::Tienda tienda =
      brindock::CarpetaTienda(platform::ExecutableFolder(), std::getenv("BRINDOCK_STORE"), actual);
  // The first pictures are read while SDL reaches the display.
  brindock::AdelantaImagenes(argumentos, tienda.carpeta, actual);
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
