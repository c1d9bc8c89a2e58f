// Reading the room map: every room file through the store's room-file reader, each zone command
// split as the program splits it, rooms found the way the program finds them (exact name
// first, then any letter case).
#include "store_map.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "formats/ficheros.h"
#include "formats/orden.h"
#include "formats/sala.h"
#include "platform/files/paths.h"

namespace shots {
namespace {

namespace fs = std::filesystem;

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 127 can become.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Two spellings of one file must give the same string, because files_ is keyed by this result and
// RoomFile's answers are looked up in it. The error-code overload makes a failure an empty string
// instead of an exception.
std::string Canonical(const std::string& native) {
  std::error_code ignored;
  return fs::weakly_canonical(native, ignored).string();
}

// Turns a store folder into a StoreMap in passes that share files_ and paths_. Read moves the
// finished map out, so one instance serves one call.
class MapReader {
 public:
  // The root must end in one slash because the other methods append store paths by plain
  // concatenation: "/a/store" becomes "/a/store/", while "/a/store/" stays as it is.
  explicit MapReader(const std::string& folder)
      : root_(fs::absolute(folder).lexically_normal().string()) {
    if (root_.empty() || root_.back() != '/') root_ += '/';
  }

  // The order is fixed. ListRooms must know every room before ReadRoom can resolve the names in
  // commands, and Order must finish moving rooms before Reach takes pointers to them.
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
    const std::string store_path = root_ + formats::FicheroSala(name);
    if (!platform::FileExists(store_path)) return "";
    return Canonical(platform::ResolvePath(store_path));
  }

  void ListRooms() {
    // With the error code, a rooms folder that cannot be opened gives an empty listing rather than
    // an exception. Order then reports the entry rooms as missing.
    std::error_code error;
    const std::string rooms = platform::ResolvePath(root_ + "rooms");
    for (const auto& entry : fs::directory_iterator(rooms, error)) {
      if (Lower(entry.path().extension().string()) != ".map") continue;
      if (!entry.is_regular_file(error)) continue;
      MapRoom room;
      room.name = entry.path().stem().string();
      // The value keeps the file's own letter case, so a command that spells the name differently
      // still resolves to the one name the rest of the map uses.
      files_[Canonical(entry.path().string())] = room.name;
      paths_[room.name] = entry.path().string();
      map_.rooms.push_back(std::move(room));
    }
  }

  // The room a name leads to: the name of the file the program would open, or empty.
  std::string Resolve(const std::string& name) const {
    // A file that exists but was not listed, such as one in a subfolder of rooms, has no key here
    // and counts as not found.
    const auto found = files_.find(RoomFile(name));
    return found == files_.end() ? "" : found->second;
  }

  bool Exists(const std::string& store_path) const {
    return platform::FileExists(root_ + store_path);
  }

  void ReadRoom(MapRoom& room) {
    formats::RevisionSala file;
    try {
      file = formats::RevisaSala(paths_.at(room.name), formats::FicheroSala(room.name));
    } catch (const std::exception& e) {
      // A name the program cannot open (a backslash in it reads as a folder).
      room.failure = e.what();
      // The room stays in the map without zones, and failure_line stays 0 because no line is
      // known.
      return;
    }
    room.title = file.titulo;
    room.catalogue = file.catalogo;
    room.buttons = file.botones;
    // The program's load stops at the first fault and keeps the zones read before it.
    if (!file.fallos.empty()) {
      room.failure_line = file.fallos.front().linea;
      const formats::Fallo& f = file.fallos.front();
      room.failure = f.que.empty() ? f.texto : f.que + ": " + f.texto;
    }
    // Zones are collected before any is converted because Leads needs the final count: a command
    // in the first zone may name a later one.
    std::vector<const formats::ZonaLeida*> read;
    for (const formats::ZonaLeida& z : file.zonas) {
      if (!z.completa || (room.failure_line > 0 && z.linea >= room.failure_line)) break;
      read.push_back(&z);
    }
    for (const formats::ZonaLeida* z : read) {
      MapZone zone;
      zone.index = static_cast<int>(room.zones.size());
      zone.line = z->linea;
      zone.command = z->orden;
      zone.marked = z->marcada;
      zone.x1 = z->x1;
      zone.y1 = z->y1;
      zone.x2 = z->x2;
      zone.y2 = z->y2;
      zone.hint = z->ayuda;
      zone.leads = Leads(z->orden, static_cast<int>(read.size()));
      room.zones.push_back(std::move(zone));
    }
  }

  std::vector<Lead> Leads(const std::string& command, int zones) const {
    const formats::OrdenPartida c = formats::ParteOrden(command);
    const formats::DefinicionOrden* d = formats::BuscaOrden(c.letra);
    if (!d)
      return {{Lead::kBroken, std::string("unknown command letter \"") + c.letra + "\"", false}};
    // The cases below index args without checking, so they rely on d->argumentos covering the
    // highest index they use: two arguments for Viaje, three for Marcas.
    if (c.argumentos.size() < d->argumentos) {
      const size_t n = d->argumentos;
      return {{Lead::kBroken,
               std::string("command ") + c.letra + " needs " + std::to_string(n) +
                   (n == 1 ? " argument" : " arguments"),
               false}};
    }
    const auto& args = c.argumentos;
    const auto clip = [&](const std::string& name) {
      return Lead{Lead::kClip, name, !Exists(formats::FicheroClip(name))};
    };
    switch (d->accion) {
      case formats::Accion::Nada:
        return {{Lead::kNothing, "", false}};
      case formats::Accion::Imagen:
        return {{Lead::kPicture, args[0], !Exists(formats::ImagenOrden(args[0]))}};
      // A journey can give two leads, the clip first and then the room. A null argument drops its
      // lead, and when both are null a single kNothing stands in.
      case formats::Accion::Viaje: {
        std::vector<Lead> leads;
        if (args[0] != formats::kNulo) leads.push_back(clip(args[0]));
        if (args[1] != formats::kNulo) {
          // A found room is stored under its file's name, which lets Reach compare names with ==.
          // A missing one has no file to take a spelling from and keeps the command's.
          const std::string found = Resolve(args[1]);
          if (found.empty())
            leads.push_back({Lead::kRoom, args[1], true});
          else
            leads.push_back({Lead::kRoom, found, false});
        }
        if (leads.empty()) leads.push_back({Lead::kNothing, "", false});
        return leads;
      }
      case formats::Accion::Clip:
        if (args[0] == formats::kNulo) return {{Lead::kNothing, "", false}};
        return {clip(args[0])};
      case formats::Accion::PaginaWeb:
        return {{Lead::kQuestion, "", false}};
      case formats::Accion::Salir:
        return {{Lead::kExit, "", false}};
      case formats::Accion::MenuJuego:
        return {{Lead::kGameMenu, "", false}};
      case formats::Accion::Juego:
        return {{Lead::kGame, "", false}};
      case formats::Accion::Marcas:
        return {{Lead::kMarks, Marks(args, zones), false}};
    }
    return {};
  }

  // "marks C; unmarks A, B; chooses boat 1", or what breaks the command.
  static std::string Marks(const std::vector<std::string>& args, int zones) {
    std::string text;
    const auto part = [&](const std::string& s) { text += (text.empty() ? "" : "; ") + s; };
    // Argument 1 is handled before argument 0 so that the text names marks first: "AB" and "C"
    // give "marks C; unmarks A, B".
    for (const auto& [arg, verb] : {std::pair<size_t, const char*>{1, "marks "}, {0, "unmarks "}}) {
      if (args[arg].empty()) continue;
      std::string letters;
      for (const char c : args[arg]) {
        const int index = formats::ZonaDeLetra(c);
        letters += (letters.empty() ? "" : ", ") + std::string(1, c);
        // With two zones read, the valid indexes are 0 and 1, so the letter C is reported as "C
        // (no such zone)".
        if (index < 0 || index >= zones) letters += " (no such zone)";
      }
      part(verb + letters);
    }
    if (const auto code = formats::LeeCodigo(args[2]))
      part(std::string("chooses ") + (code->barco ? "boat " : "wakeboard ") +
           std::to_string(code->valor));
    return text.empty() ? "nothing" : text;
  }

  // Moves the entry rooms to the front in kSalasEntrada's order, then appends the others sorted by
  // name.
  void Order() {
    std::vector<MapRoom> ordered;
    for (const char* entry : formats::kSalasEntrada) {
      const std::string found = Resolve(entry);
      if (found.empty()) {
        // Entry rooms get their missing record before any command is looked at, so NamedButMissing
        // later adds to this record when a command uses the same spelling.
        map_.missing.push_back({entry, true, {}});
        continue;
      }
      const auto it = std::find_if(map_.rooms.begin(), map_.rooms.end(),
                                   [&](const MapRoom& r) { return r.name == found; });
      if (it == map_.rooms.end()) continue;  // an entry room found twice by case
      it->entry = true;
      ordered.push_back(std::move(*it));
      // Erasing at once keeps the emptied room out of the sort below and out of later searches.
      map_.rooms.erase(it);
    }
    std::sort(map_.rooms.begin(), map_.rooms.end(),
              [](const MapRoom& a, const MapRoom& b) { return a.name < b.name; });
    for (MapRoom& r : map_.rooms) ordered.push_back(std::move(r));
    map_.rooms = std::move(ordered);
  }

  // Breadth-first search from the entry rooms. The queue holds pointers into map_.rooms, so that
  // vector must not grow, shrink or be reordered while this runs.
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
              // The flag is set on queuing, not on leaving the queue, so two rooms that lead to
              // each other are each visited once and the loop ends.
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

  // Keeps one record per spelling and adds the naming zone to it. Names are compared exactly, so
  // "Attic" and "ATTIC" would make two records.
  void NamedButMissing(const std::string& name, const std::string& room, int zone) {
    auto it = std::find_if(map_.missing.begin(), map_.missing.end(),
                           [&](const MissingRoom& m) { return m.name == name; });
    if (it == map_.missing.end()) {
      map_.missing.push_back({name, false, {}});
      // push_back may move the vector's storage, so the iterator has to be taken afresh.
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

// The pointers refer to leads inside this room's zones and are valid only while the room stays in
// place and its zones are unchanged. Missing rooms are included.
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

int StoreMap::ZoneCount() const {
  int n = 0;
  for (const MapRoom& r : rooms) n += static_cast<int>(r.zones.size());
  return n;
}

std::string ZoneLetter(int index) {
  // 'A' is 65, so indexes 0 to 190 fit in one byte. Index 2 gives "C", 26 gives the character
  // after "Z", and 191 gives "#191".
  if (index >= 0 && index < 256 - 'A') return std::string(1, static_cast<char>('A' + index));
  return "#" + std::to_string(index);
}

StoreMap ReadStoreMap(const std::string& folder) {
  return MapReader(folder).Read();
}

}  // namespace shots
