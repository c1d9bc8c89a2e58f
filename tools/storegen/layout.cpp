// The rooms, zones and catalogues of the sample store. The artwork in scenes.cpp draws each
// room's objects inside the rectangles given here. No zone of an ordinary room reaches into the
// name panel's strip (columns 0-415, rows 368-479): the sliding panel would be painted over
// when such a zone goes unlit.
#include "storegen/parts.h"

namespace storegen {
namespace {

// x and y are the left and top edge, so a zone covers columns x to x + w - 1 and rows y to y + h -
// 1. `marked` comes last with a default because few zones set it.
Zone Z(std::string command, int x, int y, int w, int h, std::string hint, bool marked = false) {
  Zone z;
  z.command = std::move(command);
  z.marked = marked;
  z.x = x;
  z.y = y;
  z.w = w;
  z.h = h;
  z.hint = std::move(hint);
  return z;
}

// The "-" in the catalogue field marks a room with its own artwork; GenerateSampleStore draws
// pictures only for such rooms.
Room Outside() {
  Room r{"OUTSIDE", "Lakeside", "-", "02-1", {}};
  // The door zone covers rows 262 to 367 and so stops just above the panel's strip; "Drive home"
  // may go lower because it starts at column 476. The door clip zooms towards (200, 325), a point
  // inside the door zone, so moving the door means changing the clip too. The summer sale zone
  // lies wholly inside the "Boats on show" zone and is listed after it.
  r.zones = {
      Z("O:door:INSIDE", 168, 262, 64, 106, "Enter the shop"),
      Z("E:poster", 250, 268, 62, 74, "Read the notice board"),
      Z("T:NULL:GAME", 392, 318, 248, 50, "Walk to the launch dock"),
      Z("V:waves", 420, 246, 220, 64, "Watch the waves"),
      Z("Q", 476, 384, 128, 92, "Drive home"),
      Z("N", 524, 26, 72, 72, "A fine day on Lake Brindock"),
      Z("N", 330, 62, 52, 30, "NULL"),
      Z("P", 282, 36, 54, 84, "Visit Morvanes' web page"),
      Z("O:NULL:BOATS", 40, 258, 112, 78, "Boats on show"),
      Z("N", 100, 264, 46, 30, "Summer sale: ask inside"),
  };
  return r;
}

// The staff picks zone reaches down to row 443, which is allowed because it starts at column 424,
// to the right of the panel's strip. The exit zone ends at row 367 and column 121, directly beside
// the boats zone at column 122. The helmets zone lies inside the accessories zone.
Room Inside() {
  Room r{"INSIDE", "Shop", "-", "012-", {}};
  r.zones = {
      Z("O:NULL:BOATS", 122, 156, 102, 140, "Boats"),
      Z("T:NULL:WAKEBOARD", 232, 92, 176, 214, "Wakeboards"),
      Z("O:NULL:GEAR", 428, 110, 196, 194, "Accessories"),
      Z("N", 446, 124, 70, 56, "Helmets are in Accessories"),
      Z("O:NULL:_PICKS", 424, 318, 200, 126, "Ask for the staff picks"),
      Z("T:door:OUTSIDE", 14, 186, 108, 182, "Go outside"),
      Z("E:lakemap", 40, 30, 150, 100, "Look at the lake map"),
      Z("O:NULL:GAME", 430, 28, 180, 62, "To the launch dock"),
      Z("N", 214, 306, 40, 62, "NULL"),
  };
  return r;
}

// The S commands form two groups here. Within a group the second field lists the letters of the
// other zones and the third is the letter left over: GH:F, FH:G, FG:H. Exactly one zone of each
// group is marked. Adding a zone to a group therefore means editing the second field of all its
// neighbours. The letters D to H are not used by the group in Picks.
Room Dock() {
  Room r{"GAME", "Launch dock", "-", "12--", {}};
  r.zones = {
      Z("X", 372, 264, 236, 104, "Start the game"),
      Z("W", 36, 150, 128, 152, "Game menu"),
      Z("T:NULL:INSIDE", 188, 328, 88, 40, "Back to the shop"),
      Z("S:E:D:00", 296, 196, 36, 48, "Red buoy light", true),
      Z("S:D:E:00", 346, 200, 36, 44, "Green buoy light"),
      Z("S:GH:F:M0", 430, 196, 58, 40, "Take the Harbour Runner 18", true),
      Z("S:FH:G:M1", 496, 190, 64, 46, "Take the Lakewake 21"),
      Z("S:FG:H:M2", 566, 184, 70, 52, "Take the Brindock Pro 23"),
      Z("V:NULL", 470, 20, 150, 84, "Look around"),
      Z("O:dock:NULL", 20, 318, 150, 50, "Watch a run"),
  };
  return r;
}

// Its three S zones follow the pattern of the groups in Dock, with the letters A to C. The number
// after K equals the board's zero-based place in Wakeboards(): Crosswind 142 is the sixth entry
// and has K5, Kicker 135 the tenth and has K9. Keep these and the names in the hints in step when
// that list changes. The two lower zones cover rows 356 to 405 and cross the panel's strip, so
// this room is not laid out by the rule for ordinary rooms.
Room Picks() {
  Room r{"_PICKS", "Staff picks", "-", "----", {}};
  r.zones = {
      Z("S:BC:A:K0", 110, 112, 120, 226, "Ripple 130: our easy starter", true),
      Z("S:AC:B:K5", 260, 112, 120, 226, "Crosswind 142: for big air"),
      Z("S:AB:C:K9", 410, 112, 120, 226, "Kicker 135: the park board"),
      Z("P", 400, 356, 150, 50, "Ask Morvanes about more boards"),
      Z("O:NULL:INSIDE", 90, 356, 150, 50, "Back to the shop floor"),
  };
  return r;
}

// Puts a folder where the drawn rooms have "-" and leaves the zones empty. The folder has to be
// spelled like that of the Catalogue it belongs to.
Room CatalogueRoom(std::string name, std::string title, std::string folder) {
  return Room{std::move(name), std::move(title), std::move(folder), "----", {}};
}

// Each entry gives key, name, description, number and rest; rest may be empty or hold words joined
// by ";", and is handed on unchanged to the index line. The order counts: DrawItem takes a boat's
// colours from its position. The first three names also appear in the hints of Dock, whose M0 to
// M2 match their positions. Adjacent string literals are joined with nothing between them, so a
// piece that ends between two words needs its trailing space.
Catalogue Boats() {
  return {"boats",
          {
              {"boat1", "Harbour Runner 18",
               "An easy-going 18 ft runabout for the whole family: stable, forgiving and cheap "
               "to run. A fine first boat for towing beginners.",
               18900, ""},
              {"boat2", "Lakewake 21",
               "A 21 ft wake boat whose ballast tanks build a clean, tall wake. Tower, "
               "cruise control and room for eight.",
               46500, "ballast"},
              {"boat3", "Brindock Pro 23",
               "Our flagship tow boat. 23 ft of deep hull, a folding tower and surf tabs for "
               "the perfect pass, every pass.",
               71200, "ballast;tower"},
              {"boat4", "Family Cruiser 19",
               "A bow rider for lazy afternoons: deep seats, a sun deck and a swim step. Tows "
               "a tube with ease.",
               24300, ""},
              {"boat5", "Sprint 16",
               "Small, light and quick. Takes two riders and a cool box to the far shore "
               "before the others have started.",
               12800, ""},
              {"boat6", "Tow Master 22",
               "A workhorse for ski schools: a steady speed, a flat wake and a deck that "
               "shrugs off wet boots all summer.",
               52900, "school"},
          }};
}

// The folder is "wakeboard", without a final s, exactly as DrawItem tests it; another spelling
// would send the boards to the accessory branch. New boards belong at the end, since positions are
// passed to DrawBoard and match the K numbers in Picks.
Catalogue Wakeboards() {
  return {"wakeboard",
          {
              {"board01", "Ripple 130",
               "A soft, forgiving board that makes the first "
               "starts easy. Continuous rocker, moulded fins.",
               289, ""},
              {"board02", "Ripple 138",
               "The Ripple for taller riders: the same easy "
               "manners with more float in deep water.",
               299, ""},
              {"board03", "Jetty Jam 134",
               "A park board with a flexible tip and tail for "
               "presses on rails and boxes.",
               379, "park"},
              {"board04", "Glass Cutter 140",
               "Sharp rails and a stiff core that carve the "
               "wake like a knife through glass.",
               449, ""},
              {"board05", "Night Owl 136",
               "Three-stage rocker that pops off the wake. The "
               "dark top sheet hides the scratches.",
               419, ""},
              {"board06", "Crosswind 142",
               "A big-air board with a deep channel base that "
               "lands soft from the highest jumps.",
               469, "air"},
              {"board07", "Flatwater 128",
               "A small board for young riders and spins on "
               "flat water behind a slow boat.",
               249, "junior"},
              {"board08", "Sunset 139",
               "Our all-rounder: smooth in the turns, lively off "
               "the wake, at home in any session.",
               399, ""},
              {"board09", "Sidewinder 141",
               "Asymmetric edges for a firmer heel-side and a "
               "looser toe-side. For riders who know.",
               489, ""},
              {"board10", "Kicker 135",
               "Made for kickers and sliders: a grind base and "
               "thick edges that take the knocks.",
               429, "park"},
              {"board11", "Driftwood 137",
               "A wood-core board with a warm, damped ride. "
               "Each top sheet shows the real grain.",
               519, "wood"},
              {"board12", "Thunder 144",
               "The biggest board of the rack, for heavy riders "
               "and long, fast lines across the lake.",
               479, ""},
          }};
}

// Here the keys select the drawing, so a new accessory needs its own case in DrawItem or it will
// be pictured as a board bag. The order affects only the index file.
Catalogue Accessories() {
  return {"accessories",
          {
              {"vest", "Life vest",
               "A light impact vest with four buckles, cut for a free "
               "swing of the arms. Approved for towed sports.",
               89, ""},
              {"helmet", "Helmet",
               "A vented water helmet with ear covers and a quick "
               "strap. Floats if you drop it.",
               69, ""},
              {"rope", "Tow rope",
               "70 ft of low-stretch line with a padded handle and "
               "four take-off sections.",
               59, ""},
              {"gloves", "Gloves",
               "Grippy palms, thin backs and a wrist strap that stays "
               "put through a whole session.",
               35, ""},
              {"shades", "Sunglasses",
               "Polarised lenses that cut the glare off the lake, "
               "with a strap so they stay on.",
               45, ""},
              {"drybag", "Dry bag",
               "A roll-top bag that keeps keys, phone and a towel dry "
               "on the boat. 20 litres.",
               29, ""},
              {"boardbag", "Board bag",
               "A padded bag with room for a board, bindings and "
               "a wet suit, and a strap for the shoulder.",
               99, ""},
          }};
}

Layout Build() {
  Layout l;
  // Zone commands refer to rooms by these names as plain text, so a renamed room must be renamed
  // there too. OUTSIDE, INSIDE and GAME are also looked up by name when the clips are made.
  l.rooms = {Outside(),
             Inside(),
             Dock(),
             Picks(),
             CatalogueRoom("BOATS", "Boats", "boats"),
             CatalogueRoom("WAKEBOARD", "Wakeboard", "wakeboard"),
             CatalogueRoom("GEAR", "Accessories", "accessories")};
  l.catalogues = {Boats(), Wakeboards(), Accessories()};
  // These are the names that follow "E:" in the zones of Outside and Inside.
  l.pictures = {"poster", "lakemap"};
  // Each name must be one that WriteRoomClip can draw. The zones use the same names, as in
  // "O:door:INSIDE", "V:waves" and "O:dock:NULL".
  l.clips = {"door", "waves", "dock"};
  return l;
}

}  // namespace

// The layout is built on the first call and shared afterwards, so the returned reference stays
// valid until the program exits.
const Layout& SampleLayout() {
  static const Layout layout = Build();
  return layout;
}

}  // namespace storegen
