#pragma once
// The map of a store's rooms as the room files describe it: every room file with its zones,
// what each zone's command leads to, which rooms the entry rooms reach and which rooms are
// named but have no room file. Read without running the store.
#include <string>
#include <vector>

#include "formats/ficheros.h"

namespace shots {

// What one zone command leads to.
struct Lead {
  enum Kind {
    kNothing,   // N
    kRoom,      // O and T: another room
    kClip,      // O, T and V: a clip
    kPicture,   // E: a full-screen picture under misc
    kQuestion,  // P: the question about the web page
    kExit,      // Q: the question about leaving
    kGameMenu,  // W
    kGame,      // X: back to the game
    kMarks,     // S: marks and unmarks zones, may choose a boat or wakeboard
    kBroken,    // a command the store cannot run: unknown letter, missing argument
  };
  Kind kind = kNothing;
  // kRoom: the room's name (its file's name when it exists); kClip, kPicture: the name in the
  // command; kMarks, kBroken: what the command does or why it breaks.
  std::string name;
  bool missing = false;  // kRoom, kClip, kPicture: no such file
};

struct MapZone {
  int index = 0;  // in the room file; zone letter "A" is 0
  int line = 0;   // the command's line in the room file
  std::string command;
  bool marked = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // right and bottom inclusive, as the program keeps them
  std::string hint;                    // "NULL": none
  std::vector<Lead> leads;             // in the order the command runs them
};

struct MapRoom {
  std::string name;  // the room file's name without ".map"
  std::string title;
  std::string catalogue;  // "-" or a folder under database
  std::string buttons;    // panel room buttons 1-4
  bool entry = false;     // OUTSIDE, INSIDE or GAME
  bool reached = false;   // an entry room, or reached from one through O and T commands
  std::vector<MapZone> zones;
  std::string failure;   // why reading the room file stopped early; empty when it did not
  int failure_line = 0;  // the line it stopped at, when known

  bool Popup() const { return formats::EsVentana(name); }
  bool Catalogue() const { return catalogue != "-" && !Popup(); }
  // Rooms its zones lead to, each once, in zone order.
  std::vector<const Lead*> RoomsLedTo() const;
};

// A room that an entry or a command names and that has no room file.
struct MissingRoom {
  std::string name;
  bool entry = false;
  struct By {
    std::string room;
    int zone = 0;
  };
  std::vector<By> named_by;  // the zones whose commands name it
};

struct StoreMap {
  std::vector<MapRoom> rooms;  // entry rooms first (OUTSIDE, INSIDE, GAME), then by name
  std::vector<MissingRoom> missing;

  int ZoneCount() const;
};

// Reads the room files of the store in `folder`. Room files that cannot be read completely
// keep the zones read before the failure.
StoreMap ReadStoreMap(const std::string& folder);

// "A" for zone 0, as zone command S names zones.
std::string ZoneLetter(int index);

}  // namespace shots
