#pragma once
// Renders a store on the headless backend into BMP files: every room (unlit, and with its
// first zone under the pointer), every catalogue page and product page, the pictures and clips
// that zone commands show, the question dialogs, the web-page dialog and the game menu.
#include <map>
#include <string>
#include <vector>

#include "store_map.h"

namespace shots {

struct Shot {
  std::string file;   // in the output folder, without the extension
  std::string label;  // Windows-1252, as the store's texts
};

// What a room looks like, or why it could not be shown.
struct RoomShots {
  std::string unlit;  // the room as loaded (a catalogue room: its first page)
  std::string hover;  // the first zone lit under the pointer
  // An ordinary room whose lit picture and zones disagree: the room with the lit regions that
  // no zone reaches and the zones that light nothing outlined (see kUnreachedOutline); empty
  // when they agree.
  std::string outlined;
  std::vector<std::string> unreached;  // each unreached region's box ("x 10-59, y 20-79")
  std::vector<int> dark_zones;         // zones (room-file index) that light nothing
  std::vector<Shot> pages;             // catalogue rooms
  std::vector<Shot> products;          // catalogue rooms
  std::string error;
};

struct ShotList {
  std::string setup_error;                 // the screen's set-up failed; rooms were still tried
  int panel_height = 0;                    // of the name panel\'s picture; 0 when it did not load
  std::map<std::string, RoomShots> rooms;  // by room name
  // Pictures (command E) and clips (O, T, V) by the name commands give them: the shot, or
  // an empty file and the error.
  std::map<std::string, Shot> pictures, clips;
  std::map<std::string, std::string> picture_errors, clip_errors;
  std::vector<Shot> dialogs;  // file names "dialog-exit", "dialog-question-b", "game-menu"...
  std::vector<std::string> dialog_errors;
  int files = 0;  // files written
};

// The outline colours of RoomShots::outlined.
inline constexpr unsigned kUnreachedOutline = 0xFF00C8;  // a lit region that no zone reaches
inline constexpr unsigned kDarkZoneOutline = 0x00E0FF;   // a zone that lights nothing

// The shot of the dialog that a command opens (P, Q, W), as named in ShotList::dialogs.
inline constexpr const char* kQuestionShot = "dialog-question-b";   // P
inline constexpr const char* kExitShot = "dialog-exit";             // Q
inline constexpr const char* kPanelExitShot = "dialog-exit-panel";  // the panel's exit button
inline constexpr const char* kWebShot = "dialog-web";               // the panel's web button
inline constexpr const char* kGameMenuShot = "game-menu";           // W

// The part of a file name made from store text: "/", "%" and control bytes become %XX, so that
// no name reaches outside the output folder.
std::string FileNamePart(const std::string& text);

// Renders the store in `store` (an existing folder) into `out` (created). Each room, picture,
// clip and dialog that fails is recorded with its error and the rest goes on. The current
// folder is the store's while rendering and restored afterwards. `progress`, when given, gets
// each file name as it is written.
ShotList RenderShots(const std::string& store, const std::string& out, const StoreMap& map,
                     void (*progress)(const std::string& file) = nullptr);

}  // namespace shots
