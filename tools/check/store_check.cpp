// The walk through a store: the fixed files the program loads at set-up and for its dialogs,
// then every room reachable from the entry rooms with every file it names, then the room
// files that nothing reaches.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "catalogue_index.h"
#include "check.h"
#include "file_checks.h"
#include "platform/paths.h"
#include "room_file.h"

namespace check {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr const char* kCommandLetters = "ENOPQSTVWX";

// Where a file was named: the file and line of the naming text, or nothing for the files the
// program loads by fixed names.
struct Where {
  std::string file;
  int line = 0;
};

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

class StoreChecker {
 public:
  explicit StoreChecker(const std::string& folder)
      : root_(fs::absolute(folder).lexically_normal().string()) {
    if (root_.empty() || root_.back() != '/') root_ += '/';
  }

  Report Run() {
    CheckSetUpFiles();
    for (const char* room : kEntryRooms) Reach(room, {});
    while (!queue_.empty()) {
      const std::string name = queue_.front();
      queue_.pop_front();
      CheckRoom(name);
    }
    CheckUnreachedRooms();
    // By file and line, so that each file's problems read from top to bottom.
    std::stable_sort(report_.problems.begin(), report_.problems.end(),
                     [](const Problem& a, const Problem& b) {
                       return a.file != b.file ? a.file < b.file : a.line < b.line;
                     });
    report_.files = static_cast<int>(files_.size());
    return std::move(report_);
  }

 private:
  // The native path of a store path, found as the program finds it.
  std::string Native(const std::string& store_path) const {
    return platform::ResolvePath(root_ + store_path);
  }
  // The path shown to the author: relative to the store folder, "/" separators.
  std::string Shown(const std::string& store_path) const {
    std::string native = Native(store_path);
    if (native.compare(0, root_.size(), root_) == 0) native.erase(0, root_.size());
    return native;
  }

  void Add(const std::string& file, int line, const std::string& text) {
    const Problem p{file, line, text};
    const auto same = [&](const Problem& q) {
      return q.file == p.file && q.line == p.line && q.text == p.text;
    };
    if (std::none_of(report_.problems.begin(), report_.problems.end(), same))
      report_.problems.push_back(p);
  }

  // A file must exist: a missing one is reported where it is named (or as itself when the
  // program loads it by a fixed name). Returns true when it exists.
  bool Exists(const std::string& store_path, const Where& where, const std::string& what) {
    const std::string native = Native(store_path);
    files_.insert(native);
    if (platform::FileExists(root_ + store_path)) return true;
    if (where.file.empty())
      Add(Shown(store_path), 0, "missing " + what);
    else
      Add(where.file, where.line, what + " " + Shown(store_path) + " is missing");
    return false;
  }

  // Runs a check once per file; its problem is reported on the file itself.
  template <typename CheckFn>
  void Once(const std::string& store_path, const Where& where, const std::string& what,
            CheckFn check) {
    if (!Exists(store_path, where, what)) return;
    const std::string native = Native(store_path);
    if (!checked_.insert(native).second) return;
    const std::string problem = check(native);
    if (!problem.empty()) Add(Shown(store_path), 0, problem);
  }

  void Picture(const std::string& store_path, const Where& where, int w = 0, int h = 0) {
    Once(store_path, where, "picture", [&](const std::string& p) { return CheckPicture(p, w, h); });
  }

  void CheckSetUpFiles() {
    for (const char* p :
         {"misc\\descarr1.grf", "misc\\descarr0.grf", "misc\\arrows.grf", "misc\\prodarr1.grf",
          "misc\\prodarr0.grf", "misc\\panel1.grf", "misc\\panel0.grf"})
      Picture(p, {});
    for (const char* p :
         {"misc\\dialog0.grf", "misc\\dialog1.grf", "misc\\dialogb0.grf", "misc\\dialogb1.grf"})
      Picture(p, {}, 300, 100);
    Picture("misc\\dialogw0.grf", {}, 450, 283);
    Picture("misc\\dialogw1.grf", {}, 450, 283);
    Picture("rooms\\gmenu.grf", {}, kScreenWidth, kScreenHeight);
    Picture("rooms\\ma0.grf", {});
    Picture("rooms\\ma1.grf", {});
    for (const char* p : {"misc\\carlisle.ftf", "misc\\lcarlisle.ftf", "misc\\hand.ftf"})
      Once(p, {}, "strip font", CheckStripFont);
    Once("Sonidos\\casqui.wav", {}, "sound", CheckSound);
  }

  // Queues a room named at `where` (nowhere for the entry rooms).
  void Reach(const std::string& name, const Where& where) {
    const std::string store_path = "rooms\\" + name + ".map";
    if (!platform::FileExists(root_ + store_path)) {
      files_.insert(Native(store_path));
      if (where.file.empty())
        Add(Shown(store_path), 0, "missing room file of the entry room " + name);
      else
        Add(where.file, where.line,
            "room " + Quoted(name) + " has no room file " + Shown(store_path));
      return;
    }
    if (reached_.insert(Canonical(Native(store_path))).second) queue_.push_back(name);
  }

  static std::string Canonical(const std::string& native) {
    std::error_code ignored;
    return fs::weakly_canonical(native, ignored).string();
  }

  void CheckRoom(const std::string& name) {
    const std::string store_path = "rooms\\" + name + ".map";
    const std::string file = Shown(store_path);
    files_.insert(Native(store_path));
    const RoomFile room = ReadRoomFile(root_ + store_path);
    if (room.failure_line > 0) Add(file, room.failure_line, room.failure);
    const int zones = static_cast<int>(room.zones.size());
    if (room.failure_line == 0) CheckButtons(room, file, zones);
    for (const RoomZone& zone : room.zones) CheckCommand(zone, file, zones);
    CheckRoomPictures(name, room, file);
  }

  void CheckButtons(const RoomFile& room, const std::string& file, int zones) {
    for (size_t i = 0; i < room.buttons.size() && i < 4; ++i) {
      const char c = room.buttons[i];
      if (c == '-') continue;
      const int index = static_cast<unsigned char>(c) - '0';
      if (index < 0 || index >= zones)
        Add(file, 3,
            "panel button " + std::to_string(i + 1) + " (" + Quoted(std::string(1, c)) +
                ") names no zone: the room has " + std::to_string(zones) + " zones");
    }
  }

  void CheckCommand(const RoomZone& zone, const std::string& file, int zones) {
    const ZoneCommand c = SplitCommand(zone.command);
    const Where here{file, zone.line};
    if (std::string(kCommandLetters).find(c.letter) == std::string::npos) {
      Add(file, zone.line, "unknown command letter " + Quoted(std::string(1, c.letter)));
      return;
    }
    size_t needed = 0;
    switch (c.letter) {
      case 'S':
        needed = 3;
        break;
      case 'O':
      case 'T':
        needed = 2;
        break;
      case 'V':
      case 'E':
        needed = 1;
        break;
      default:
        break;
    }
    if (c.args.size() < needed) {
      Add(file, zone.line,
          std::string("command ") + c.letter + " needs " + std::to_string(needed) +
              (needed == 1 ? " argument" : " arguments") + ", has " +
              std::to_string(c.args.size()));
      return;
    }
    switch (c.letter) {
      case 'E':
        Picture("misc\\" + c.args[0] + ".grf", here);
        break;
      case 'O':
      case 'T':
        Clip(c.args[0], here);
        if (c.args[1].empty())
          Add(file, zone.line, "empty room name (write NULL to stay in the room)");
        else if (c.args[1] != "NULL")
          Reach(c.args[1], here);
        break;
      case 'V':
        Clip(c.args[0], here);
        break;
      case 'S':
        for (int a = 0; a < 2; ++a)
          for (const char letter : c.args[static_cast<size_t>(a)]) {
            const int index = static_cast<unsigned char>(letter) - 'A';
            if (index < 0 || index >= zones)
              Add(file, zone.line,
                  "zone letter " + Quoted(std::string(1, letter)) +
                      " names no zone: the room has " + std::to_string(zones) + " zones");
          }
        break;
      default:
        break;
    }
  }

  void Clip(const std::string& name, const Where& where) {
    if (name == "NULL") return;
    if (name.empty()) {
      Add(where.file, where.line, "empty clip name (write NULL for no clip)");
      return;
    }
    Once("rooms\\" + name + ".anm", where, "clip", CheckClip);
  }

  void CheckRoomPictures(const std::string& name, const RoomFile& room, const std::string& file) {
    const bool popup = name[0] == '_';
    if (room.catalogue == "-") {
      Picture("rooms\\" + name + "0.grf", {}, kScreenWidth, kScreenHeight);
      Picture("rooms\\" + name + "1.grf", {}, kScreenWidth, kScreenHeight);
      if (!popup) Picture("rooms\\" + name + ".grf", {}, kScreenWidth, kScreenHeight);
      return;
    }
    // A pop-up room naming a catalogue keeps what the previous room showed.
    if (popup) return;
    Picture("rooms\\base.grf", {}, kScreenWidth, kScreenHeight);
    Picture("rooms\\product.grf", {}, kScreenWidth, kScreenHeight);
    Picture("misc\\led0.grf", {});
    Picture("misc\\led1.grf", {});
    CheckCatalogue(room.catalogue, Where{file, 2});
  }

  void CheckCatalogue(const std::string& folder, const Where& where) {
    const std::string dir = "database\\" + folder + "\\";
    if (!catalogues_.insert(Canonical(Native(dir))).second) return;
    if (!Exists(dir + "base.dat", where, "catalogue index")) return;
    const std::string index_file = Shown(dir + "base.dat");
    const CatalogueIndex index = ReadCatalogueIndex(root_ + dir + "base.dat");
    for (const IndexProblem& p : index.problems) Add(index_file, p.line, p.text);
    for (const IndexEntry& e : index.entries)
      for (const char* size : {"size1\\", "size2\\"})
        Picture(dir + size + e.key + ".grf", Where{index_file, e.line});
  }

  void CheckUnreachedRooms() {
    const std::string rooms = Native("rooms");
    std::error_code error;
    std::vector<std::string> unreached;
    for (const auto& entry : fs::directory_iterator(rooms, error)) {
      std::string ext = entry.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (ext != ".map" || !entry.is_regular_file()) continue;
      if (reached_.count(Canonical(entry.path().string()))) continue;
      unreached.push_back(entry.path().string());
    }
    std::sort(unreached.begin(), unreached.end());
    for (const std::string& path : unreached) {
      files_.insert(path);
      Add(path.substr(root_.size()), 0, "no entry room and no O or T command reaches this room");
    }
  }

  std::string root_;
  Report report_;
  std::set<std::string> files_;       // native paths examined
  std::set<std::string> checked_;     // native paths whose contents were checked
  std::set<std::string> reached_;     // canonical paths of the room files reached
  std::set<std::string> catalogues_;  // canonical catalogue folders read
  std::deque<std::string> queue_;     // rooms reached, not yet read
};

}  // namespace

Report CheckStore(const std::string& folder) {
  return StoreChecker(folder).Run();
}

}  // namespace check
