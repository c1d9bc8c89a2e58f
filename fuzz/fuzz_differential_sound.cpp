// The WAV reader and SDL's decoder agree on any sound file: what the reader accepts, SDL
// decodes, to the same length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/sound_agreement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string diferencia = acuerdo::Sonido(file);
  if (!diferencia.empty()) {
    std::fprintf(stderr, "sound: %s\n", diferencia.c_str());
    std::abort();
  }
  return 0;
}
