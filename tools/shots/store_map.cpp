// Reading the room map: every room file through the validator's reader, each zone command
// split as the program splits it, rooms found the way the program finds them (exact name
// first, then any letter case).
#include "store_map.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "check/room_file.h"
#include "platform/paths.h"

namespace shots {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Canonical(const std::string& native) {
  std::error_code ignored;
  return fs::weakly_canonical(native, ignored).string();
}

class MapReader {
 public:
  explicit MapReader(const std::string& folder)
      : root_(fs::absolute(folder).lexically_normal().string()) {
    if (root_.empty() || root_.back() != '/') root_ += '/';
  }

  StoreMap Read() {
    ListRooms();
    for (MapRoom& room : map_.rooms) ReadRoom(room);
    Order();
    Reach();
    return std::move(map_);
  }

 private:
  // The canonical path of a room's file, or empty when the program would not find one.
  std::string RoomFile(const std::string& name) const {
    const std::string store_path = root_ + "rooms\\" + name + ".map";
    if (!platform::FileExists(store_path)) return "";
    return Canonical(platform::ResolvePath(store_path));
  }

  void ListRooms() {
    std::error_code error;
    const std::string rooms = platform::ResolvePath(root_ + "rooms");
    for (const auto& entry : fs::directory_iterator(rooms, error)) {
      if (Lower(entry.path().extension().string()) != ".map") continue;
      if (!entry.is_regular_file(error)) continue;
      MapRoom room;
      room.name = entry.path().stem().string();
      files_[Canonical(entry.path().string())] = room.name;
      paths_[room.name] = entry.path().string();
      map_.rooms.push_back(std::move(room));
    }
  }

  // The room a name leads to: the name of the file the program would open, or empty.
  std::string Resolve(const std::string& name) const {
    const auto found = files_.find(RoomFile(name));
    return found == files_.end() ? "" : found->second;
  }

  bool Exists(const std::string& store_path) const {
    return platform::FileExists(root_ + store_path);
  }

  void ReadRoom(MapRoom& room) {
    check::RoomFile file;
    try {
      file = check::ReadRoomFile(paths_.at(room.name));
    } catch (const std::exception& e) {
      // A name the program cannot open (a backslash in it reads as a folder).
      room.failure = e.what();
      return;
    }
    room.title = file.title;
    room.catalogue = file.catalogue;
    room.buttons = file.buttons;
    room.failure_line = file.failure_line;
    room.failure = file.failure;
    for (const check::RoomZone& z : file.zones) {
      MapZone zone;
      zone.index = static_cast<int>(room.zones.size());
      zone.line = z.line;
      zone.command = z.command;
      zone.marked = z.marked;
      zone.x1 = z.x1;
      zone.y1 = z.y1;
      zone.x2 = z.x2;
      zone.y2 = z.y2;
      zone.hint = z.hint;
      zone.leads = Leads(z.command, static_cast<int>(file.zones.size()));
      room.zones.push_back(std::move(zone));
    }
  }

  std::vector<Lead> Leads(const std::string& command, int zones) const {
    const check::ZoneCommand c = check::SplitCommand(command);
    const auto needs = [&](size_t n) { return c.args.size() >= n; };
    const auto broken = [&](size_t n) {
      return std::vector<Lead>{{Lead::kBroken,
                                std::string("command ") + c.letter + " needs " + std::to_string(n) +
                                    (n == 1 ? " argument" : " arguments"),
                                false}};
    };
    const auto clip = [&](const std::string& name) {
      return Lead{Lead::kClip, name, !Exists("rooms\\" + name + ".anm")};
    };
    switch (c.letter) {
      case 'N':
        return {{Lead::kNothing, "", false}};
      case 'E':
        if (!needs(1)) return broken(1);
        return {{Lead::kPicture, c.args[0], !Exists("misc\\" + c.args[0] + ".grf")}};
      case 'O':
      case 'T': {
        if (!needs(2)) return broken(2);
        std::vector<Lead> leads;
        if (c.args[0] != "NULL") leads.push_back(clip(c.args[0]));
        if (c.args[1] != "NULL") {
          const std::string found = Resolve(c.args[1]);
          if (found.empty())
            leads.push_back({Lead::kRoom, c.args[1], true});
          else
            leads.push_back({Lead::kRoom, found, false});
        }
        if (leads.empty()) leads.push_back({Lead::kNothing, "", false});
        return leads;
      }
      case 'V':
        if (!needs(1)) return broken(1);
        if (c.args[0] == "NULL") return {{Lead::kNothing, "", false}};
        return {clip(c.args[0])};
      case 'P':
        return {{Lead::kQuestion, "", false}};
      case 'Q':
        return {{Lead::kExit, "", false}};
      case 'W':
        return {{Lead::kGameMenu, "", false}};
      case 'X':
        return {{Lead::kGame, "", false}};
      case 'S':
        if (!needs(3)) return broken(3);
        return {{Lead::kMarks, Marks(c.args, zones), false}};
      default:
        return {{Lead::kBroken, std::string("unknown command letter \"") + c.letter + "\"", false}};
    }
  }

  // "marks C; unmarks A, B; chooses boat 1", or what breaks the command.
  static std::string Marks(const std::vector<std::string>& args, int zones) {
    std::string text;
    const auto part = [&](const std::string& s) { text += (text.empty() ? "" : "; ") + s; };
    for (const auto& [arg, verb] : {std::pair<size_t, const char*>{1, "marks "}, {0, "unmarks "}}) {
      if (args[arg].empty()) continue;
      std::string letters;
      for (const char c : args[arg]) {
        const int index = static_cast<unsigned char>(c) - 'A';
        letters += (letters.empty() ? "" : ", ") + std::string(1, c);
        if (index < 0 || index >= zones) letters += " (no such zone)";
      }
      part(verb + letters);
    }
    const std::string& code = args[2];
    if (code.size() >= 2 && (code[0] == 'M' || code[0] == 'K'))
      part(std::string("chooses ") + (code[0] == 'M' ? "boat " : "wakeboard ") +
           std::to_string(static_cast<unsigned char>(code[1]) - 48));
    return text.empty() ? "nothing" : text;
  }

  void Order() {
    std::vector<MapRoom> ordered;
    for (const char* entry : check::kEntryRooms) {
      const std::string found = Resolve(entry);
      if (found.empty()) {
        map_.missing.push_back({entry, true, {}});
        continue;
      }
      const auto it = std::find_if(map_.rooms.begin(), map_.rooms.end(),
                                   [&](const MapRoom& r) { return r.name == found; });
      if (it == map_.rooms.end()) continue;  // an entry room found twice by case
      it->entry = true;
      ordered.push_back(std::move(*it));
      map_.rooms.erase(it);
    }
    std::sort(map_.rooms.begin(), map_.rooms.end(),
              [](const MapRoom& a, const MapRoom& b) { return a.name < b.name; });
    for (MapRoom& r : map_.rooms) ordered.push_back(std::move(r));
    map_.rooms = std::move(ordered);
  }

  void Reach() {
    std::deque<MapRoom*> queue;
    for (MapRoom& r : map_.rooms)
      if (r.entry) {
        r.reached = true;
        queue.push_back(&r);
      }
    while (!queue.empty()) {
      MapRoom& room = *queue.front();
      queue.pop_front();
      for (const MapZone& zone : room.zones)
        for (const Lead& lead : zone.leads) {
          if (lead.kind != Lead::kRoom) continue;
          if (lead.missing) {
            NamedButMissing(lead.name, room.name, zone.index);
            continue;
          }
          for (MapRoom& next : map_.rooms)
            if (next.name == lead.name && !next.reached) {
              next.reached = true;
              queue.push_back(&next);
            }
        }
    }
    // Rooms nothing reaches may name missing rooms too.
    for (const MapRoom& room : map_.rooms)
      if (!room.reached)
        for (const MapZone& zone : room.zones)
          for (const Lead& lead : zone.leads)
            if (lead.kind == Lead::kRoom && lead.missing)
              NamedButMissing(lead.name, room.name, zone.index);
  }

  void NamedButMissing(const std::string& name, const std::string& room, int zone) {
    auto it = std::find_if(map_.missing.begin(), map_.missing.end(),
                           [&](const MissingRoom& m) { return m.name == name; });
    if (it == map_.missing.end()) {
      map_.missing.push_back({name, false, {}});
      it = map_.missing.end() - 1;
    }
    it->named_by.push_back({room, zone});
  }

  std::string root_;
  StoreMap map_;
  std::map<std::string, std::string> files_;  // canonical room-file path -> room name
  std::map<std::string, std::string> paths_;  // room name -> its file's native path
};

}  // namespace

std::vector<const Lead*> MapRoom::RoomsLedTo() const {
  std::vector<const Lead*> rooms;
  for (const MapZone& zone : zones)
    for (const Lead& lead : zone.leads)
      if (lead.kind == Lead::kRoom && std::none_of(rooms.begin(), rooms.end(), [&](const Lead* l) {
            return l->name == lead.name;
          }))
        rooms.push_back(&lead);
  return rooms;
}

const MapRoom* StoreMap::Find(const std::string& name) const {
  for (const MapRoom& r : rooms)
    if (r.name == name) return &r;
  return nullptr;
}

int StoreMap::ZoneCount() const {
  int n = 0;
  for (const MapRoom& r : rooms) n += static_cast<int>(r.zones.size());
  return n;
}

std::string ZoneLetter(int index) {
  if (index >= 0 && index < 256 - 'A') return std::string(1, static_cast<char>('A' + index));
  return "#" + std::to_string(index);
}

StoreMap ReadStoreMap(const std::string& folder) {
  return MapReader(folder).Read();
}

}  // namespace shots
