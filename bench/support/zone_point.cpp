// Prints the middle of a zone of the sample store, "X Y", for scripts/bench.sh to click:
// the first zone of ROOM whose command is COMMAND, taken from the generator's layout.
// Usage: bench_zone_point ROOM COMMAND
#include <cstdio>
#include <string>

#include "storegen/storegen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_zone_point ROOM COMMAND\n");
    return 2;
  }
  for (const storegen::Room& room : storegen::SampleLayout().rooms) {
    if (room.name != argv[1]) continue;
    for (const storegen::Zone& zone : room.zones) {
      if (zone.command != argv[2]) continue;
      std::printf("%d %d\n", zone.x + zone.w / 2, zone.y + zone.h / 2);
      return 0;
    }
  }
  std::fprintf(stderr, "bench_zone_point: no zone %s in room %s\n", argv[2], argv[1]);
  return 1;
}
