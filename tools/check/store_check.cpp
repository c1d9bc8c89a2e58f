// The walk through a store: the fixed files the program loads at set-up and for its dialogs,
// then every room reachable from the entry rooms with every file it names, then the room
// files that nothing reaches.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_set>

#include "check.h"
#include "file_checks.h"
#include "formats/base.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "formats/orden.h"
#include "formats/sala.h"
#include "lit_zones.h"
#include "platform/files/folders.h"
#include "platform/files/paths.h"
#include "platform/pictures/bitmap.h"

namespace check {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = formats::kAnchoPantalla;
constexpr int kScreenHeight = formats::kAltoPantalla;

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
    // Store paths resolve, and stay confined, as they do for the program run from this store.
    folders_.Get() = {root_, root_};
  }

  Report Run() {
    CheckSetUpFiles();
    for (const char* room : formats::kSalasEntrada) Reach(room, {});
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
  // The native path of a store path, found as the program finds it. A path the platform
  // refuses to resolve is kept as written: the loader that opens it then raises the
  // platform's own error, which is reported.
  std::string Native(const std::string& store_path) const {
    try {
      return platform::ResolvePath(root_ + store_path);
    } catch (const std::exception&) {
      std::string native = root_ + store_path;
      std::replace(native.begin() + static_cast<std::ptrdiff_t>(root_.size()), native.end(), '\\',
                   '/');
      return native;
    }
  }
  // The path shown to the author: relative to the store folder, "/" separators.
  std::string Shown(const std::string& store_path) const {
    std::string native = Native(store_path);
    if (native.compare(0, root_.size(), root_) == 0) native.erase(0, root_.size());
    return native;
  }

  void Add(const std::string& file, int line, const std::string& text, bool warning = false) {
    // Each problem once: a room of many zones reports many, and looking each up among all
    // before it would cost their number squared.
    if (reported_.insert(file + '\0' + std::to_string(line) + '\0' + text).second)
      report_.problems.push_back(Problem{file, line, text, warning});
  }

  // A file must exist: a missing one is reported where it is named (or as itself when the
  // program loads it by a fixed name). Returns true when it exists.
  bool Exists(const std::string& store_path, const Where& where, const std::string& what) {
    if (!Inside(store_path, where, what)) return false;
    const std::string native = Native(store_path);
    files_.insert(native);
    if (!Present(store_path)) {
      if (where.file.empty())
        Add(Shown(store_path), 0, "missing " + what);
      else
        Add(where.file, where.line, what + " " + Shown(store_path) + " is missing");
      return false;
    }
    return Regular(store_path);
  }

  // A name that climbs out of the store folder: the program refuses it, and it is never
  // looked at here.
  bool Inside(const std::string& store_path, const Where& where, const std::string& what) {
    if (platform::StaysInside(store_path)) return true;
    const std::string text = what + " " + Quoted(store_path) +
                             " leaves the store folder: the store refuses paths outside it";
    Add(where.file.empty() ? store_path : where.file, where.line, text);
    return false;
  }

  // Something of any kind is there under the name (found as the program finds names).
  bool Present(const std::string& store_path) const {
    std::error_code error;
    return fs::exists(fs::symlink_status(Native(store_path), error));
  }

  // A folder, device, FIFO or socket under a store file's name: reading it could block or
  // never end, so it is reported on the file itself and not read.
  bool Regular(const std::string& store_path) {
    std::error_code error;
    const fs::file_status status = fs::status(Native(store_path), error);
    if (!error && fs::is_regular_file(status)) return true;
    Add(Shown(store_path), 0,
        error ? "cannot be examined: " + error.message()
              : "not a regular file (a folder, device, FIFO or socket): the store reads only "
                "regular files");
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
    for (const char* p : formats::kImagenesPreparacion) Picture(p, {});
    for (const formats::ImagenFija& p : formats::kImagenesDialogos)
      Picture(p.ruta, {}, p.ancho, p.alto);
    for (const char* p : formats::kFuentesTira) Once(p, {}, "strip font", CheckStripFont);
    Once(formats::kSonidoClic, {}, "sound", CheckSound);
    PanelStrip();
  }

  // The strip the name panel slides over: as large as the panel picture.
  void PanelStrip() {
    if (!platform::FileExists(root_ + formats::kPanel)) return;
    platform::Bitmap panel;
    try {
      panel.LoadFromFile(root_ + formats::kPanel);
    } catch (const std::exception&) {
      return;  // reported with the set-up's pictures
    }
    strip_ = formats::FranjaPanel(panel.Width(), panel.Height());
  }

  // Queues a room named at `where` (nowhere for the entry rooms).
  void Reach(const std::string& name, const Where& where) {
    const std::string store_path = RoomPath(name);
    if (!Inside(store_path, where, "room file")) return;
    if (!Present(store_path)) {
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

  static std::string RoomPath(const std::string& name) { return formats::ConjuntoSala(name).mapa; }

  void CheckRoom(const std::string& name) {
    const std::string store_path = RoomPath(name);
    const std::string file = Shown(store_path);
    files_.insert(Native(store_path));
    if (!Regular(store_path)) return;
    formats::RevisionSala room;
    try {
      room = formats::RevisaSala(root_ + store_path, store_path);
    } catch (const std::exception& e) {
      Add(file, 0, std::string("room file does not open: ") + e.what());
      return;
    }
    if (!room.saltos_sin_retorno.empty())
      Add(file, room.saltos_sin_retorno.front(),
          "line feed without a carriage return: the store ends lines only at a carriage return "
          "(save the file with CR LF line ends), so it reads " +
              std::to_string(room.saltos_sin_retorno.size()) +
              (room.saltos_sin_retorno.size() == 1 ? " such line" : " such lines") +
              " as part of one longer line");
    for (const formats::Fallo& f : room.fallos)
      Add(file, f.linea, f.que.empty() ? f.texto : f.que + ": " + f.texto);
    const int zones = static_cast<int>(room.zonas.size());
    CheckButtons(room, file, zones);
    const bool ordinary = room.catalogo == formats::kSinCatalogo && !formats::EsVentana(name);
    for (int i = 0; i < zones; ++i) {
      const formats::ZonaLeida& zone = room.zonas[static_cast<size_t>(i)];
      if (zone.completa) CheckZonePlace(zone, i, file, ordinary);
      if (!zone.orden.empty()) CheckCommand(zone, file, zones);
    }
    CheckRoomPictures(name, room, file);
    // A room file with faults does not load, and its zones are not all known: it is compared
    // once it reads.
    if (room.catalogo == formats::kSinCatalogo && room.fallos.empty()) CheckLight(name, room, file);
  }

  // The zones against the lit difference of the room's two pictures. Pictures that do not
  // load, or not at the screen's size, are reported as such and not compared.
  void CheckLight(const std::string& name, const formats::RevisionSala& room,
                  const std::string& file) {
    platform::Bitmap unlit, lit;
    const std::string unlit_path = formats::ImagenSala(name, formats::kImagenApagada);
    const std::string lit_path = formats::ImagenSala(name, formats::kImagenEncendida);
    try {
      if (!Present(unlit_path) || !Present(lit_path)) return;
      unlit.LoadFromFile(Native(unlit_path));
      lit.LoadFromFile(Native(lit_path));
    } catch (const std::exception&) {
      return;
    }
    for (const platform::Bitmap* b : {&unlit, &lit})
      if (b->Width() != kScreenWidth || b->Height() != kScreenHeight) return;
    std::vector<ZoneBlock> blocks;
    for (size_t i = 0; i < room.zonas.size(); ++i) {
      const formats::ZonaLeida& z = room.zonas[i];
      if (!z.completa || z.x1 < 0 || z.y1 < 0 || z.x2 >= kScreenWidth || z.y2 >= kScreenHeight ||
          z.x2 < z.x1 || z.y2 < z.y1)
        continue;
      blocks.push_back({static_cast<int>(i), LitBlock(z)});
    }
    // The name panel covers its strip in every room but a pop-up.
    const LitZones light =
        CompareLit(unlit, lit, blocks, formats::EsVentana(name) ? platform::Rect{} : strip_);
    const std::string pictures = Shown(unlit_path) + " and " + Shown(lit_path);
    for (const int index : light.dark) {
      const formats::ZonaLeida& z = room.zonas[static_cast<size_t>(index)];
      Add(file, z.linea,
          "zone " + Letter(index) + " (" + BoxText(LitBlock(z)) + ") lights nothing: " + pictures +
              " do not differ in its block",
          true);
    }
    for (const LitCut& cut : light.cuts) {
      const formats::ZonaLeida& z = room.zonas[static_cast<size_t>(cut.zone)];
      const LitRegion& r = light.regions[static_cast<size_t>(cut.region)];
      Add(file, z.linea,
          "zone " + Letter(cut.zone) + " (" + BoxText(LitBlock(z)) + ") lights part of a region: " +
              std::to_string(r.outside) + " of its " + std::to_string(r.pixels) + " lit pixels (" +
              std::to_string(r.outside * 100 / r.pixels) + "%) lie outside every zone (region " +
              BoxText(r.box) + ")",
          true);
    }
    for (const int id : light.Unreached()) {
      const LitRegion& r = light.regions[static_cast<size_t>(id)];
      Add(file, 0,
          "lit, but no zone: a region of " + std::to_string(r.pixels) + " lit pixels at " +
              BoxText(r.box) + " in " + Shown(lit_path) +
              " that no zone reaches (brindock-check --suggest-zones writes a zone for it)",
          true);
    }
  }

  static std::string Letter(int index) {
    return Quoted(std::string(1, static_cast<char>('A' + index)));
  }

  static std::string Span(int from, int to) {
    return std::to_string(from) + "-" + std::to_string(to);
  }

  void CheckZonePlace(const formats::ZonaLeida& z, int index, const std::string& file,
                      bool ordinary) {
    const std::string zone = "zone " + Letter(index);
    const std::string where = " (x " + Span(z.x1, z.x2) + ", y " + Span(z.y1, z.y2) + ")";
    if (z.x2 < z.x1 || z.y2 < z.y1) {
      Add(file, z.linea + 2,
          zone + " has a width or height of zero or less: it never lights and takes no click");
      return;
    }
    if (z.x1 < 0 || z.y1 < 0 || z.x2 >= kScreenWidth || z.y2 >= kScreenHeight) {
      Add(file, z.linea + 1,
          zone + where + " lies partly or wholly outside the " + std::to_string(kScreenWidth) +
              "x" + std::to_string(kScreenHeight) + " screen");
      return;
    }
    // Zones of a pop-up or a catalogue room never meet the panel.
    if (!ordinary || strip_.Empty()) return;
    const platform::Rect block{z.x1, z.y1, z.x2 + 1, z.y2 + 1};
    if (block.Intersect(strip_).Empty()) return;
    Add(file, z.linea + 1,
        zone + where + " reaches into the name panel's strip (x " +
            Span(strip_.left, strip_.right - 1) + ", y " + Span(strip_.top, strip_.bottom - 1) +
            "): the panel is painted over it when the zone goes unlit",
        true);
  }

  void CheckButtons(const formats::RevisionSala& room, const std::string& file, int zones) {
    for (size_t i = 0; i < room.botones.size() && i < formats::kBotonesSala; ++i) {
      const char c = room.botones[i];
      const int index = formats::ZonaDeBoton(c);
      if (index == -1 && c == formats::kBotonSinZona) continue;
      if (index < 0 || index >= zones)
        Add(file, formats::kLineaBotones,
            "panel button " + std::to_string(i + 1) + " (" + Quoted(std::string(1, c)) +
                ") names no zone: the room has " + std::to_string(zones) + " zones");
    }
  }

  void CheckCommand(const formats::ZonaLeida& zone, const std::string& file, int zones) {
    const formats::OrdenPartida c = formats::ParteOrden(zone.orden);
    const Where here{file, zone.linea};
    const formats::DefinicionOrden* d = formats::BuscaOrden(c.letra);
    if (!d) {
      Add(file, zone.linea, "unknown command letter " + Quoted(std::string(1, c.letra)));
      return;
    }
    const size_t needed = d->argumentos;
    if (c.argumentos.size() < needed) {
      Add(file, zone.linea,
          std::string("command ") + c.letra + " needs " + std::to_string(needed) +
              (needed == 1 ? " argument" : " arguments") + ", has " +
              std::to_string(c.argumentos.size()));
      return;
    }
    for (size_t a = 0; a < needed; ++a) {
      const std::string& arg = c.argumentos[a];
      switch (d->nombran[a]) {
        case formats::Argumento::Imagen:
          Picture(formats::ImagenOrden(arg), here);
          break;
        case formats::Argumento::Clip:
          Clip(arg, here);
          break;
        case formats::Argumento::Sala:
          if (arg.empty())
            Add(file, zone.linea, "empty room name (write NULL to stay in the room)");
          else if (arg != formats::kNulo)
            Reach(arg, here);
          break;
        case formats::Argumento::Zonas:
          for (const char letter : arg) {
            const int index = formats::ZonaDeLetra(letter);
            if (index < 0 || index >= zones)
              Add(file, zone.linea,
                  "zone letter " + Quoted(std::string(1, letter)) +
                      " names no zone: the room has " + std::to_string(zones) + " zones");
          }
          break;
        case formats::Argumento::Seleccion:
          break;
      }
    }
  }

  void Clip(const std::string& name, const Where& where) {
    if (name == "NULL") return;
    if (name.empty()) {
      Add(where.file, where.line, "empty clip name (write NULL for no clip)");
      return;
    }
    Once(formats::FicheroClip(name), where, "clip", CheckClip);
  }

  void CheckRoomPictures(const std::string& name, const formats::RevisionSala& room,
                         const std::string& file) {
    const bool popup = formats::EsVentana(name);
    if (room.catalogo == formats::kSinCatalogo) {
      for (const formats::FicherosDeSala::Imagen& picture : formats::ConjuntoSala(name).imagenes)
        Picture(picture.ruta, {}, kScreenWidth, kScreenHeight);
      return;
    }
    // A pop-up room naming a catalogue keeps what the previous room showed.
    if (popup) return;
    Picture(formats::kFondoCatalogo, {}, kScreenWidth, kScreenHeight);
    Picture(formats::kFondoProducto, {}, kScreenWidth, kScreenHeight);
    for (const char* p : formats::kMarcasEleccion) Picture(p, {});
    CheckCatalogue(room.catalogo, Where{file, formats::kLineaCatalogo});
  }

  void CheckCatalogue(const std::string& folder, const Where& where) {
    const std::string dir = formats::CarpetaCatalogo(folder);
    if (!catalogues_.insert(Canonical(Native(dir))).second) return;
    const std::string index_path = dir + formats::kIndiceCatalogo;
    if (!Exists(index_path, where, "catalogue index")) return;
    const std::string index_file = Shown(index_path);
    formats::RevisionBase index;
    try {
      index = formats::RevisaBase(root_ + index_path);
    } catch (const std::exception& e) {
      Add(index_file, 0, std::string("catalogue index does not open: ") + e.what());
      return;
    }
    for (const formats::Fallo& f : index.fallos) Add(index_file, f.linea, f.que + ": " + f.texto);
    for (const formats::EntradaBase& e : index.entradas) {
      if (e.clave.empty()) {
        Add(index_file, e.linea, "empty item key");
        continue;
      }
      for (const char* size : {formats::kTamanoPagina, formats::kTamanoProducto})
        Picture(formats::ImagenArticulo(dir, size, e.clave), Where{index_file, e.linea});
    }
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
  platform::FolderScope folders_;
  Report report_;
  std::unordered_set<std::string> reported_;  // file, line and text of each problem reported
  std::set<std::string> files_;               // native paths examined
  std::set<std::string> checked_;             // native paths whose contents were checked
  std::set<std::string> reached_;             // canonical paths of the room files reached
  std::set<std::string> catalogues_;          // canonical catalogue folders read
  std::deque<std::string> queue_;             // rooms reached, not yet read
  platform::Rect strip_;  // the name panel's strip; empty when the panel is unknown
};

}  // namespace

Report CheckStore(const std::string& folder) {
  return StoreChecker(folder).Run();
}

}  // namespace check
