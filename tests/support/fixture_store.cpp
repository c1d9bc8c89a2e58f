/*
 * Builds the store's files as byte strings in memory and writes them below one root folder. The
 * file writers end in WriteText, which resolves the name through Path and makes missing parent
 * folders, so files can be written in whatever order a test likes. BMP and WAV bytes are put
 * together here with Put16 and Put32, while room and index text comes from the writers in formats.
 * The builder itself holds just the root and whether to keep it; all else lives on disk, which is
 * why the methods can be const.
 */
#include "support/fixture_store.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "formats/base.h"
#include "formats/ficheros.h"
#include "formats/sala.h"

namespace fixture {
namespace fs = std::filesystem;

namespace {

// Low byte first, whatever the host's byte order: 0x1234 goes out as 34 12. Bits above the low 16
// are dropped, which Put32 relies on for its second half.
void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

// Red carries k itself, so cells 1 to 255 all differ. Green stays within 100 to 149, which keeps
// every cell apart from the marker (green 0), the top row (250), the bottom row (255) and the dark
// columns under the markers (1). Cell 98, for example, is (98, 148, 102).
Color StripCellColor(int k) {
  // Distinct, never the marker colour, never the top-row or bottom-row colour.
  return Rgb(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(100 + (k % 50)),
             static_cast<std::uint8_t>(200 - (k % 100)));
}

// The initialiser is positional and its order is not that of Zone: `marked` comes second here and
// last there. A change to the fields of either struct must be matched in this list.
std::string ZoneRecord(const Zone& zone) {
  return formats::EscribeZona(
      {zone.command, zone.marked, zone.x, zone.y, zone.w, zone.h, zone.hint});
}

FixtureStore::FixtureStore() {
  // mkdtemp overwrites the six X's in this very buffer, so `pattern` holds the real folder name
  // only after the call, and root_ must be set from it afterwards.
  std::string pattern = (fs::temp_directory_path() / "brindock-fixture-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern + "/";
}

// An existing folder is accepted and its contents stay; later writes replace only files of the
// same name.
FixtureStore::FixtureStore(const std::string& folder) : root_(folder + "/"), keep_(true) {
  fs::create_directories(folder);
}

FixtureStore::~FixtureStore() {
  if (keep_) return;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// Store names may use either separator: misc\panel0.grf becomes misc/panel0.grf under the root.
// The root is simply put in front, so the argument has to be relative, and the case of its letters
// is kept.
std::string FixtureStore::Path(const std::string& relative) const {
  std::string p = relative;
  for (char& c : p)
    if (c == '\\') c = '/';
  return root_ + p;
}

bool FixtureStore::Exists(const std::string& relative) const {
  return fs::exists(Path(relative));
}

std::string FixtureStore::ReadBytes(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::ostringstream s;
  // For an empty file this inserts nothing and sets the stream's fail bit, but str() still returns
  // the empty string, so an empty file reads as "" and only one that cannot be opened throws.
  s << in.rdbuf();
  return s.str();
}

// Takes a file or a whole folder. A path that does not exist is no error, and other failures are
// ignored too.
void FixtureStore::Remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove_all(Path(relative), ec);
}

void FixtureStore::MakeDir(const std::string& relative) const {
  fs::create_directories(Path(relative));
}

void FixtureStore::WriteText(const std::string& relative, const std::string& bytes) const {
  const fs::path path = Path(relative);
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // Binary mode keeps CR LF pairs and picture bytes as given; an existing file is replaced whole.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + relative);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FixtureStore::WriteBmp(const std::string& relative, int width, int height, Color color) const {
  WriteBmp(relative, width, height, [color](int, int) { return color; });
}

void FixtureStore::WriteBmp(const std::string& relative, int width, int height,
                            const std::function<Color(int x, int y)>& pixel) const {
  // BMP rows are padded to a multiple of 4 bytes. A width of 25 needs 75 bytes: (75 + 3) / 4 * 4 =
  // 76.
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t image_size = static_cast<std::uint32_t>(stride) * height;
  std::string out;
  out += "BM";
  // The pixels start at offset 54, after a 14-byte file header and a 40-byte information header.
  Put32(out, 54 + image_size);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  // A positive height declares that the bottom row is stored first, which the row arithmetic below
  // must follow.
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, image_size);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Filling with zeros here also settles the padding bytes, which the loop never touches.
  out.resize(54 + static_cast<size_t>(image_size), '\0');
  for (int y = 0; y < height; ++y) {
    char* row = out.data() + 54 + static_cast<size_t>(height - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < width; ++x) {
      const Color c = pixel(x, y);
      // The file's byte order is blue, green, red.
      row[3 * x] = static_cast<char>(platform::BlueOf(c));
      row[3 * x + 1] = static_cast<char>(platform::GreenOf(c));
      row[3 * x + 2] = static_cast<char>(platform::RedOf(c));
    }
  }
  WriteText(relative, out);
}

void FixtureStore::WriteRoom(const std::string& name, const std::string& title,
                             const std::string& catalogue, const std::string& buttons,
                             const std::vector<Zone>& zones, const std::string& tail) const {
  // Only the leading lines come from EscribeSala, with its last argument empty. The zones follow
  // in the order given, then `tail` unchanged, so a test can append text that no Zone could
  // express.
  std::string text = formats::EscribeSala(title, catalogue, buttons, {});
  for (const Zone& z : zones) text += ZoneRecord(z);
  text += tail;
  WriteText("rooms/" + name + ".map", text);
}

void FixtureStore::WriteRoomPictures(const std::string& name, Color base, Color lit,
                                     Color back) const {
  WriteBmp("rooms/" + name + "0.grf", 640, 480, base);
  WriteBmp("rooms/" + name + "1.grf", 640, 480, lit);
  WriteBmp("rooms/" + name + ".grf", 640, 480, back);
}

void FixtureStore::WriteBaseDat(const std::string& catalogue,
                                const std::vector<std::string>& lines) const {
  WriteText("database/" + catalogue + "/base.dat", formats::EscribeLineas(lines));
}

void FixtureStore::WriteItemPictures(const std::string& catalogue, const std::string& key,
                                     Color size1, Color size2) const {
  WriteBmp("database/" + catalogue + "/size1/" + key + ".grf", 130, 100, size1);
  WriteBmp("database/" + catalogue + "/size2/" + key + ".grf", 200, 150, size2);
}

int FixtureStore::WriteStripFont(const std::string& relative, const std::vector<int>& widths,
                                 int height) const {
  // Column kinds: -1 a marker, k > 0 a column of cell k.
  std::vector<int> columns{-1};
  // Every cell is followed by a marker and one more opens the strip. Widths {2, 3} give the
  // columns -1 1 1 -1 2 2 2 -1, so the picture is 8 wide: the sum of the widths plus one more than
  // the number of cells. A cell of width 0 leaves two markers side by side.
  for (size_t i = 0; i < widths.size(); ++i) {
    for (int c = 0; c < widths[i]; ++c) columns.push_back(static_cast<int>(i) + 1);
    columns.push_back(-1);
  }
  const int width = static_cast<int>(columns.size());
  WriteBmp(relative, width, height, [&](int x, int y) -> Color {
    const int kind = columns[static_cast<size_t>(x)];
    // The marker colour appears in row 0 alone; below it a marker column is near black down to the
    // bottom row, which is one colour across the whole strip.
    if (y == 0) return kind < 0 ? kStripMarker : kStripTopRow;
    if (y == height - 1) return kStripBottom;
    return kind < 0 ? Rgb(1, 1, 1) : StripCellColor(kind);
  });
  return width;
}

void FixtureStore::WriteWav(const std::string& relative, int milliseconds) const {
  const std::uint32_t rate = 22050;
  // Multiplying before dividing keeps short sounds exact: 20 ms gives 22050 * 20 / 1000 = 441
  // samples, or 882 bytes. The product fits 32 bits up to 194783 ms.
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
  const std::uint32_t data = samples * 2;  // 16-bit mono
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  Put32(out, 36 + data);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, data);
  out.append(data, '\0');
  WriteText(relative, out);
}

namespace {

// A store path as the store writes it ("misc\\panel0.grf") as a relative file path.
std::string Relativa(const char* ruta_tienda) {
  std::string r = ruta_tienda;
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

}  // namespace

void FixtureStore::WriteStandardFiles() const {
  // The set-up's pictures, in the set-up's order: description arrows (lit, unlit), page arrows,
  // product arrows (lit, unlit), the panel (lit red, unlit grey, both see-through in the same
  // corner).
  auto panel = [](Color c) {
    return [c](int x, int y) { return kPanelSeeThrough.Contains(x, y) ? platform::clFuchsia : c; };
  };
  // Names are taken from the tables in formats by position, while sizes and colours are fixed
  // here. Reordering a table would therefore give pictures the wrong size or colour without any
  // error.
  const auto& setup = formats::kImagenesPreparacion;
  WriteBmp(Relativa(setup[0]), 25, 55, Rgb(200, 0, 0));
  WriteBmp(Relativa(setup[1]), 25, 55, Rgb(100, 0, 0));
  WriteBmp(Relativa(setup[2]), 40, 480, Rgb(0, 200, 0));
  WriteBmp(Relativa(setup[3]), 50, 130, Rgb(0, 0, 200));
  WriteBmp(Relativa(setup[4]), 50, 130, Rgb(0, 0, 100));
  WriteBmp(Relativa(setup[5]), kPanelWidth, kPanelHeight, panel(kPanelLit));
  WriteBmp(Relativa(setup[6]), kPanelWidth, kPanelHeight, panel(kPanel));
  // Catalogue marks and pages.
  WriteBmp(Relativa(formats::kMarcasEleccion[0]), 12, 12, Rgb(90, 90, 0));
  WriteBmp(Relativa(formats::kMarcasEleccion[1]), 12, 12, Rgb(0, 255, 0));
  WriteBmp(Relativa(formats::kFondoCatalogo), 640, 480, kCatalogueBase);
  WriteBmp(Relativa(formats::kFondoProducto), 640, 480, kProductPage);
  // Question and web-page dialogs (unlit dark, lit light), game menu and its marks.
  const Color dialogs[] = {Rgb(40, 40, 40),  Rgb(200, 200, 200), Rgb(40, 0, 40),
                           Rgb(200, 0, 200), Rgb(0, 40, 40),     Rgb(0, 200, 200),
                           Rgb(20, 20, 80),  Rgb(60, 60, 60),    Rgb(250, 200, 0)};
  // This catches a picture added to or removed from the table, but not a change of order.
  static_assert(std::size(dialogs) == formats::kImagenesDialogos.size());
  for (size_t i = 0; i < std::size(dialogs); ++i) {
    const formats::ImagenFija& f = formats::kImagenesDialogos[i];
    // A table entry without a fixed width or height gets 15 or 13 pixels instead.
    WriteBmp(Relativa(f.ruta), f.ancho > 0 ? f.ancho : 15, f.alto > 0 ? f.alto : 13, dialogs[i]);
  }
  // Strip fonts: 98 cells of width 8, 16 rows (the question dialog sets its lines 16 apart).
  const std::vector<int> widths(98, 8);
  // Each strip comes out 98 * 8 + 99 = 883 pixels wide.
  for (const char* f : formats::kFuentesTira) WriteStripFont(Relativa(f), widths, 16);
  // Font files: not real faces; registering them fails quietly and the platform substitutes.
  for (const char* f : formats::kFicherosFuente) WriteText(Relativa(f), "not a font");
  WriteWav(Relativa(formats::kSonidoClic), 20);
  MakeDir("GAME");
}

}  // namespace fixture
