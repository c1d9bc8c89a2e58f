// Writes a small store for the end-to-end journeys with the tests' fixture builder: the
// standard files, a clip rooms\clip.anm of orange frames, and the rooms named on the command
// line as NAME:BASE:LIT:BACK:ZONES, where BASE, LIT and BACK are the colours (rrggbb) of the
// room's three pictures and ZONES is a list of COMMAND@X,Y,W,H joined by "|".
// Usage: make_store FOLDER [--clip-frames N] ROOM...
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/avi_clip.h"
#include "support/fixture_store.h"

namespace {

platform::Color Colour(const std::string& hex) {
  if (hex.size() != 6) throw std::runtime_error("colour " + hex + " is not rrggbb");
  const unsigned long v = std::stoul(hex, nullptr, 16);
  return platform::Rgb(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
}

std::vector<std::string> Split(const std::string& text, char separator, size_t at_most) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < at_most) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) break;
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

void WriteRoom(const fixture::FixtureStore& store, const std::string& spec) {
  const std::vector<std::string> p = Split(spec, ':', 5);
  if (p.size() != 5) throw std::runtime_error("room " + spec + " is not NAME:BASE:LIT:BACK:ZONES");
  std::vector<fixture::Zone> zones;
  for (const std::string& z : Split(p[4], '|', std::string::npos)) {
    if (z.empty()) continue;
    const size_t at = z.rfind('@');
    if (at == std::string::npos) throw std::runtime_error("zone " + z + " has no @X,Y,W,H");
    const std::vector<std::string> box = Split(z.substr(at + 1), ',', 4);
    if (box.size() != 4) throw std::runtime_error("zone " + z + " has no X,Y,W,H");
    const std::string command = z.substr(0, at);
    zones.push_back({command, std::stoi(box[0]), std::stoi(box[1]), std::stoi(box[2]),
                     std::stoi(box[3]), "Zone " + command});
  }
  store.WriteRoom(p[0], p[0], "-", "----", zones);
  store.WriteRoomPictures(p[0], Colour(p[1]), Colour(p[2]), Colour(p[3]));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2) throw std::runtime_error("usage: make_store FOLDER [--clip-frames N] ROOM...");
    const fixture::FixtureStore store(argv[1]);
    int frames = 5;  // half a second at 10 frames a second
    int i = 2;
    if (i + 1 < argc && std::string(argv[i]) == "--clip-frames") {
      frames = std::stoi(argv[i + 1]);
      i += 2;
    }
    store.WriteStandardFiles();
    fixture::WriteClip(store.Path("rooms/clip.anm"), 32, 24, frames, platform::Rgb(255, 128, 0));
    for (; i < argc; ++i) WriteRoom(store, argv[i]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_store: %s\n", e.what());
    return 1;
  }
  return 0;
}
