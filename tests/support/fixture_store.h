#pragma once
// Builds small stores in a fresh temporary folder for the store tests: solid-colour pictures
// whose lit and unlit versions differ, room files, catalogue indexes, strip fonts with known
// cell widths, sounds and the fixed pictures of the screen and the dialogs. The folder is
// removed when the builder goes away.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pictures/geometry.h"

namespace fixture {

using platform::Color;
using platform::Rgb;

// Colours of the standard pictures.
inline constexpr Color kRoomBase = Rgb(0, 0, 255);         // rooms\<room>0.grf: blue
inline constexpr Color kRoomLit = Rgb(255, 255, 0);        // rooms\<room>1.grf: yellow
inline constexpr Color kRoomBack = Rgb(0, 128, 0);         // rooms\<room>.grf: green
inline constexpr Color kPanel = Rgb(128, 128, 128);        // misc\panel0.grf: grey
inline constexpr Color kPanelLit = Rgb(255, 0, 0);         // misc\panel1.grf: red
inline constexpr Color kCatalogueBase = Rgb(0, 64, 64);    // rooms\base.grf
inline constexpr Color kProductPage = Rgb(64, 0, 64);      // rooms\product.grf
inline constexpr Color kStripMarker = Rgb(255, 0, 0);      // strip-font marker pixels
inline constexpr Color kStripBottom = Rgb(0, 255, 255);    // a strip font's bottom row
inline constexpr Color kStripTopRow = Rgb(250, 250, 250);  // a cell's top row between markers

// The standard panel: 416 x 112, the top-right block (x >= 300, y < 30) is fuchsia.
inline constexpr int kPanelWidth = 416;
inline constexpr int kPanelHeight = 112;
inline constexpr platform::Rect kPanelSeeThrough{300, 0, 416, 30};

// The glyph colour of cell k (k from 1) of the strip fonts written here: rows 1 to H - 2.
Color StripCellColor(int k);

// One zone record of a room file.
struct Zone {
  std::string command;  // without the "@"
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  std::string hint = "NULL";
  bool marked = false;  // written with a leading "@"
};

// The four lines of a zone record (CR LF after each); x, y, w, h as 3-column fields.
std::string ZoneRecord(const Zone& zone);

class FixtureStore {
 public:
  // An empty store folder, removed with the builder.
  FixtureStore();
  // The store in `folder` (made if missing), which is kept: for programs that write a store
  // for others to run.
  explicit FixtureStore(const std::string& folder);
  ~FixtureStore();
  FixtureStore(const FixtureStore&) = delete;
  FixtureStore& operator=(const FixtureStore&) = delete;

  // The folder, with a trailing '/'.
  const std::string& Root() const { return root_; }
  // The native path of a store-relative path ('\' or '/' separators).
  std::string Path(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  std::string ReadBytes(const std::string& relative) const;
  void Remove(const std::string& relative) const;

  void MakeDir(const std::string& relative) const;  // with its parents
  void WriteText(const std::string& relative, const std::string& bytes) const;

  // 24-bit BMPs.
  void WriteBmp(const std::string& relative, int width, int height, Color color) const;
  void WriteBmp(const std::string& relative, int width, int height,
                const std::function<Color(int x, int y)>& pixel) const;

  // A room file: the title in double quotes, the catalogue line ("-" for none), the panel
  // buttons, then the zone records; every line ends with CR LF. `tail` is appended as is.
  void WriteRoom(const std::string& name, const std::string& title, const std::string& catalogue,
                 const std::string& buttons, const std::vector<Zone>& zones,
                 const std::string& tail = "") const;
  // The three pictures of an ordinary room (640 x 480): <name>0.grf, <name>1.grf, <name>.grf.
  void WriteRoomPictures(const std::string& name, Color base = kRoomBase, Color lit = kRoomLit,
                         Color back = kRoomBack) const;

  // A catalogue index database\<catalogue>\base.dat, one line each (CR LF), and solid size1
  // and size2 pictures for each key given.
  void WriteBaseDat(const std::string& catalogue, const std::vector<std::string>& lines) const;
  void WriteItemPictures(const std::string& catalogue, const std::string& key, Color size1,
                         Color size2) const;

  // A strip font: x = 0 and one marker after each cell, cells of the widths given, `height`
  // rows. Row 0 of a cell is kStripTopRow, rows 1 to H - 2 StripCellColor(k), row H - 1
  // kStripBottom. Returns the picture's width.
  int WriteStripFont(const std::string& relative, const std::vector<int>& widths, int height) const;

  // A PCM WAV of silence.
  void WriteWav(const std::string& relative, int milliseconds) const;

  // Everything the screen set-up, the panel, the dialogs and the catalogue pages load besides
  // the rooms: misc\ pictures, strip fonts (98 cells of width 8, height 16), font files,
  // Sonidos\casqui.wav, rooms\base.grf, rooms\product.grf, the menu pictures and the GAME
  // folder.
  void WriteStandardFiles() const;

 private:
  std::string root_;
  bool keep_ = false;
};

}  // namespace fixture
