// Seeds for the zone-command target: the command of every zone record of the room files given,
// read through the store's own room-file reader, one file each in OUTDIR.
// Usage: seed_orden OUTDIR ROOM_FILE...
#include <cstdio>
#include <fstream>
#include <string>

#include "formats/sala.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: seed_orden OUTDIR ROOM_FILE...\n");
    return 2;
  }
  const std::string out = argv[1];
  int n = 0;
  for (int i = 2; i < argc; ++i) {
    const formats::RevisionSala sala = formats::RevisaSala(argv[i], argv[i]);
    for (const formats::ZonaLeida& zona : sala.zonas) {
      if (!zona.completa || zona.orden.empty()) continue;
      std::ofstream(out + "/cmd" + std::to_string(n++), std::ios::binary) << zona.orden;
    }
  }
  std::printf("%d zone commands\n", n);
  return 0;
}
