// brindock-replay [--compare REFDIR] STORE FILE OUTDIR: replays a recorded session headless.
#include <iostream>
#include <string>
#include <vector>

#include "replay/replay.h"

int main(int argc, char** argv) {
  return replay::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
