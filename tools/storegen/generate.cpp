// Writes the sample store: every file the store program reads, in its folder layout.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "formats/base.h"
#include "formats/ficheros.h"
#include "formats/sala.h"
#include "storegen/faces.h"
#include "storegen/parts.h"

namespace storegen {
namespace fs = std::filesystem;
namespace {

// Maps names inside the store to paths under one root and creates parent folders on demand, so
// callers can write files in any order without preparing the folder tree.
class Writer {
 public:
  explicit Writer(fs::path root) : root_(std::move(root)) {}

  // `relative` is either a folder path with "/" or a store path with "\\" (from the formats'
  // lists of fixed files).
  fs::path Path(std::string relative) const {
    // On POSIX systems a backslash is an ordinary file name character; without this step a store
    // path would become one long file name directly under the root.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    return p;
  }
  void Picture(const std::string& relative, const Bitmap& b) const {
    b.SaveToFile(Path(relative).string());
  }
  void Bytes(const std::string& relative, const std::string& data) const {
    fs::path p = Path(relative);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
  }

 private:
  fs::path root_;
};

// Zones are written in the order the layout lists them.
std::string RoomFile(const Room& r) {
  std::vector<formats::ZonaEscrita> zonas;
  for (const Zone& z : r.zones) zonas.push_back({z.command, z.marked, z.x, z.y, z.w, z.h, z.hint});
  return formats::EscribeSala(r.title, r.catalogue, r.buttons, zonas);
}

// One line per item, in list order. The same item.key also goes into the names of the item's two
// pictures, so index and pictures stay in step.
std::string IndexFile(const Catalogue& c) {
  std::vector<std::string> l;
  for (const Item& i : c.items)
    l.push_back(formats::EscribeLineaBase({i.key, i.name, i.description, i.number, i.rest}));
  return formats::EscribeLineas(l);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The order of the steps matters: faces are checked and read first, room pictures are drawn before
// the clips that are made from them, and the unlit panel comes before the catalogue background,
// which in turn goes into the product page. An exception after the first write leaves the files
// written so far in place.
void GenerateSampleStore(const std::string& folder) {
  // Every face first, so that a missing one stops the generator before it writes a file. The
  // font files are copies of free faces from the system's font packages.
  CheckDrawnFaces(DrawnFaces());
  const std::vector<std::string>& fonts = SystemFontFolders();
  // The font files are held in memory from here until they are written near the end, so an absent
  // one is noticed while the store folder is still untouched.
  const std::string product = ReadFile(FindFontFile(kProductFace, fonts));
  const std::string description = ReadFile(FindFontFile(kDescriptionFace, fonts));
  const std::string handwriting = ReadFile(FindFontFile(kHandFace, fonts));

  const Layout& layout = SampleLayout();
  Writer w{fs::path(folder)};
  // Writer creates only the folders of the files it writes, so this one is made explicitly and
  // exists even when nothing is put in it.
  fs::create_directories(fs::path(folder) / "GAME");

  // Rooms.
  std::map<std::string, Bitmap> rooms;
  for (const Room& r : layout.rooms) {
    const formats::FicherosDeSala files = formats::ConjuntoSala(r.name);
    w.Bytes(files.mapa, RoomFile(r));
    // A catalogue other than "-" means a catalogue room: it gets its room file but no artwork, and
    // no entry in `rooms`. With the sample layout BOATS, WAKEBOARD and GEAR stop here.
    if (r.catalogue != "-") continue;
    Bitmap unlit = DrawRoom(r.name);
    for (const formats::FicherosDeSala::Imagen& picture : files.imagenes) {
      w.Picture(picture.ruta,
                picture.cual == formats::ImagenDeSala::Encendida ? LightRoom(unlit, r) : unlit);
    }
    // Moved only after the loop, which still reads `unlit` for each picture. The clips fetch their
    // scenes from this map.
    rooms.emplace(r.name, std::move(unlit));
  }
  for (const std::string& p : layout.pictures) w.Picture(formats::ImagenOrden(p), DrawPicture(p));

  // Panel, pages, dialogs, game menu.
  Pair panel = DrawPanel();
  w.Picture(formats::kPanel, panel.unlit);
  w.Picture(formats::kPanelLuz, panel.lit);
  Bitmap base = DrawCatalogueBackground(panel.unlit);
  w.Picture(formats::kFondoCatalogo, base);
  w.Picture(formats::kFlechas, DrawPageArrows());
  Pair prod = DrawProductArrows(), desc = DrawDescriptionArrows();
  w.Picture(formats::kFlechasProducto, prod.unlit);
  w.Picture(formats::kFlechasProductoLuz, prod.lit);
  w.Picture(formats::kFlechasTexto, desc.unlit);
  w.Picture(formats::kFlechasTextoLuz, desc.lit);
  w.Picture(formats::kFondoProducto, DrawProductPage(base, prod, desc));
  Pair led = DrawLeds();
  w.Picture(formats::kMarcasEleccion[0], led.unlit);
  w.Picture(formats::kMarcasEleccion[1], led.lit);
  Pair q = DrawQuestionDialog(false), qb = DrawQuestionDialog(true), web = DrawWebDialog();
  w.Picture(formats::kPreguntaLlana.fondo, q.unlit);
  w.Picture(formats::kPreguntaLlana.fondo_luz, q.lit);
  w.Picture(formats::kPreguntaB.fondo, qb.unlit);
  w.Picture(formats::kPreguntaB.fondo_luz, qb.lit);
  w.Picture(formats::kFondoWeb, web.unlit);
  w.Picture(formats::kFondoWebLuz, web.lit);
  w.Picture(formats::kFondoMenu, DrawGameMenu());
  Pair marks = DrawMenuMarks();
  w.Picture(formats::kMarcaBaseMenu, marks.unlit);
  w.Picture(formats::kMarcaLuzMenu, marks.lit);

  // Catalogues.
  for (const Catalogue& c : layout.catalogues) {
    // c.folder is used twice: it gives the output folder here, and in DrawItem it selects what
    // kind of object is drawn.
    const std::string dir = formats::CarpetaCatalogo(c.folder);
    w.Bytes(dir + formats::kIndiceCatalogo, IndexFile(c));
    for (size_t i = 0; i < c.items.size(); ++i) {
      const Item& item = c.items[i];
      // Both sizes are drawn from scratch instead of scaling one to the other. The item's position
      // is passed along because it picks the colours of a boat.
      w.Picture(formats::ImagenArticulo(dir, formats::kTamanoPagina, item.key),
                DrawItem(c.folder, item, int(i), false));
      w.Picture(formats::ImagenArticulo(dir, formats::kTamanoProducto, item.key),
                DrawItem(c.folder, item, int(i), true));
    }
  }

  // Strip fonts: the panel title and title strip, the plain question dialog, the other one.
  StripFontStyle title{"DejaVu Serif", 12, platform::fsBold, kPlateInk, kPlate};
  // The faces of the three strip fonts are all in DrawnFaces and so were checked at the start; a
  // new face used here needs an entry there as well.
  title.height = 21;
  title.text_top = 1;
  w.Picture(formats::kFuenteTitulo, DrawStripFont(title));
  StripFontStyle plain{"DejaVu Sans", 9, platform::fsBold, kDialogInk, kDialogFill};
  plain.height = 16;
  w.Picture(formats::kPreguntaLlana.fuente, DrawStripFont(plain));
  StripFontStyle hand{"DejaVu Serif", 10, platform::fsItalic, kSandInk, kSandFill};
  hand.height = 17;
  hand.extra = 1;
  w.Picture(formats::kPreguntaB.fuente, DrawStripFont(hand));

  // Font files, sound, clips.
  // (The font files in the order of the store's list: product, description, handwriting.)
  w.Bytes(formats::kFicherosFuente[0], product);
  w.Bytes(formats::kFicherosFuente[1], description);
  w.Bytes(formats::kFicherosFuente[2], handwriting);
  std::vector<std::uint8_t> click = ClickSound();
  w.Bytes(formats::kSonidoClic, std::string(click.begin(), click.end()));
  // WriteRoomClip chooses its scene by the clip's name and throws for a name it doesn't know.
  // rooms.at also throws if one of these three rooms is no longer drawn.
  for (const std::string& c : layout.clips)
    WriteRoomClip(w.Path(formats::FicheroClip(c)).string(), c, rooms.at("OUTSIDE"),
                  rooms.at("INSIDE"), rooms.at("GAME"));
}

}  // namespace storegen
