#pragma once
// A room file read with the program's own room-file reader, keeping the line of each zone
// record so that problems can point at it.
#include <string>
#include <vector>

namespace check {

struct RoomZone {
  std::string command;  // without the "@"
  int line = 0;         // the command's line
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

// Reads the room file at `path` (a store path the program would open). The file must exist;
// reading problems end up in failure_line and failure, with the zones read before them kept.
RoomFile ReadRoomFile(const std::string& path);

}  // namespace check
