#pragma once
// A room file read with the program's own room-file reader, keeping the line of each zone
// record so that problems can point at it.
#include <string>
#include <vector>

namespace check {

// The rooms the program can be started in: every other room is reached from these.
inline constexpr const char* kEntryRooms[] = {"OUTSIDE", "INSIDE", "GAME"};

struct RoomZone {
  std::string command;  // without the "@"
  int line = 0;         // the command's line
  bool marked = false;  // written with "@"
  // Edges as the program keeps them: right and bottom inclusive (x + width - 1).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string hint;  // "NULL": none
};

struct RoomFile {
  std::string title;
  std::string catalogue;  // line 2: "-" or a folder under database
  std::string buttons;    // line 3
  std::vector<RoomZone> zones;
  // Where the reading stopped as the program's load would: line 0 when it did not.
  int failure_line = 0;
  std::string failure;
};

// A zone command split as the program splits it: the letter, one separator character skipped,
// then arguments up to each ":" of the rest with a ":" added at the end.
struct ZoneCommand {
  char letter = 0;
  std::vector<std::string> args;
};
ZoneCommand SplitCommand(std::string text);

// Reads the room file at `path` (a store path the program would open). The file must exist;
// reading problems end up in failure_line and failure, with the zones read before them kept.
RoomFile ReadRoomFile(const std::string& path);

}  // namespace check
