#pragma once
// The pieces of the sample store, each drawn or written by its own file.
#include <cstdint>
#include <string>
#include <vector>

#include "storegen/raster.h"
#include "storegen/storegen.h"

namespace storegen {

// Colours shared by the panel, the catalogue pages and the strip fonts drawn on them.
constexpr Color kPlate = Rgb(20, 38, 66);        // the panel's title plate, the title strip
constexpr Color kPlateInk = Rgb(244, 204, 112);  // strip-font title lettering
constexpr Color kRibbon = Rgb(232, 226, 206);    // the panel's hint line
constexpr Color kDialogFill = Rgb(18, 46, 72);   // question dialog, plain look
constexpr Color kDialogInk = Rgb(236, 244, 250);
constexpr Color kSandFill = Rgb(240, 228, 198);  // question dialog, second look
constexpr Color kSandInk = Rgb(70, 44, 20);
constexpr Color kMenuCard = Rgb(246, 240, 224);  // the game menu's settings card
constexpr Color kGlow = Rgb(255, 214, 96);       // the glow of lit zones and buttons

// Rooms: the unlit picture (also the background picture) of an ordinary or pop-up room.
Bitmap DrawRoom(const std::string& name);
// The full-screen pictures of command E.
Bitmap DrawPicture(const std::string& name);

// Panel pair (416 x 112, fuchsia outside the panel shape).
struct Pair {
  Bitmap unlit, lit;
};
Pair DrawPanel();
Bitmap DrawCatalogueBackground(const Bitmap& panel);  // rooms\base.grf
Bitmap DrawPageArrows();                              // misc\arrows.grf, lit
Pair DrawProductArrows();                             // misc\prodarr0/1.grf
Pair DrawDescriptionArrows();                         // misc\descarr0/1.grf
Bitmap DrawProductPage(const Bitmap& base, const Pair& product_arrows,
                       const Pair& description_arrows);  // rooms\product.grf
Pair DrawLeds();                                         // misc\led0/1.grf
Pair DrawQuestionDialog(bool second_look);               // misc\dialog[b]0/1.grf
Pair DrawWebDialog();                                    // misc\dialogw0/1.grf
Bitmap DrawGameMenu();                                   // rooms\gmenu.grf
Pair DrawMenuMarks();                                    // rooms\ma0/1.grf

// Catalogue item pictures; size 1 is 130 x 100, size 2 300 x 220.
Bitmap DrawItem(const std::string& catalogue, const Item& item, int index, bool large);

// A strip font: 98 cells in the store's alphabet, each glyph on the background colour.
struct StripFontStyle {
  std::string face;
  int size = 10;
  unsigned style = 0;
  Color ink = platform::clBlack;
  Color background = platform::clWhite;
  Color marker = Rgb(255, 0, 0);
  int height = 20;
  int text_top = 1;  // row of the text cell's top
  int extra = 0;     // columns added to each cell for glyphs that lean past their advance
};
Bitmap DrawStripFont(const StripFontStyle& style);
// The characters of the strip fonts, in cell order (Windows-1252 bytes).
const std::string& StripAlphabet();

// Sound and clips.
std::vector<std::uint8_t> ClickSound();  // a whole WAV file
// Writes the clip `name` (see Layout::clips) to the native path; the rooms' pictures are the
// clips' scenery.
void WriteRoomClip(const std::string& path, const std::string& name, const Bitmap& outside,
                   const Bitmap& inside, const Bitmap& dock);

// Lit room picture: the unlit one with every zone's block lit.
Bitmap LightRoom(const Bitmap& unlit, const Room& room);

}  // namespace storegen
