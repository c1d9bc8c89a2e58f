// Reading a room file record by record through the program's reader (its line rules and its
// field conversion), counting lines as it goes.
#include "room_file.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/errors.h"
#include "screen/fichero_sala.h"

namespace check {

ZoneCommand SplitCommand(std::string text) {
  ZoneCommand c;
  text += ":";
  c.letter = text[0];
  text.erase(0, std::min<size_t>(2, text.size()));
  for (size_t p; (p = text.find(':')) != std::string::npos; text.erase(0, p + 1))
    c.args.push_back(text.substr(0, p));
  return c;
}

RoomFile ReadRoomFile(const std::string& path) {
  RoomFile room;
  brindock::FicheroSala sala(path, path);
  int line = 0;
  // Reads one line; the field conversion and its error are the program's.
  auto next = [&] {
    ++line;
    return sala.LeeLinea();
  };
  // Both 3-column fields of a position or size line.
  auto fields = [&](const std::string& text, const std::string& what) {
    try {
      return std::pair<int, int>(brindock::CampoSala(text, 1), brindock::CampoSala(text, 5));
    } catch (const std::exception& e) {
      throw std::runtime_error("zone " + what + ": " + e.what());
    }
  };
  try {
    room.title = sala.LeeTitulo();
    ++line;
    room.catalogue = next();
    room.buttons = next();
    while (!sala.Fin()) {
      RoomZone zone;
      std::string command = next();
      zone.line = line;
      if (!command.empty() && command[0] == '@') {
        command.erase(0, 1);
        zone.marked = true;
      }
      const auto [x, y] = fields(next(), "position");
      const auto [w, h] = fields(next(), "size");
      zone.x1 = x;
      zone.y1 = y;
      zone.x2 = x + w - 1;
      zone.y2 = y + h - 1;
      zone.hint = next();
      if (command.empty()) {
        room.failure_line = zone.line;
        room.failure = "empty zone command";
        return room;
      }
      zone.command = std::move(command);
      room.zones.push_back(std::move(zone));
    }
  } catch (const std::exception& e) {
    room.failure_line = line;
    room.failure = e.what();
  }
  return room;
}

}  // namespace check
