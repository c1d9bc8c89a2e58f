// Zone records for the lit regions of a room that no zone reaches, for an author to paste into
// the room file and give a command.
#include <filesystem>
#include <stdexcept>

#include "check.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "formats/sala.h"
#include "lit_zones.h"
#include "platform/files/folders.h"
#include "platform/files/paths.h"

namespace check {

// Takes the complete zones of the room as blocks, has the lit and unlit pictures compared against
// them, and returns one written record for each region left unreached, joined in one string. The
// string is empty when no region is left over. A missing name, a room without a lit picture or
// pictures of unequal size raise std::runtime_error.
std::string SuggestZones(const std::string& folder, const std::string& room) {
  if (room.empty()) throw std::runtime_error("no room named");
  std::string root = std::filesystem::absolute(folder).lexically_normal().string();
  // File names are appended to root directly, so it must end in a slash: "/a/store" becomes
  // "/a/store/".
  if (root.empty() || root.back() != '/') root += '/';
  platform::FolderScope folders({root, root});
  const std::string file = formats::FicheroSala(room);
  // The name is built from the caller's room, so it is checked before anything is opened with it.
  if (!platform::StaysInside(file))
    throw std::runtime_error("room file \"" + file + "\" leaves the store folder");
  const formats::RevisionSala sala = formats::RevisaSala(root + file, file);
  if (sala.catalogo != formats::kSinCatalogo)
    throw std::runtime_error("room " + room + " shows the catalogue " + sala.catalogo +
                             ": it has no lit picture");
  platform::Bitmap unlit, lit;
  unlit.LoadFromFile(root + formats::ImagenSala(room, formats::kImagenApagada));
  lit.LoadFromFile(root + formats::ImagenSala(room, formats::kImagenEncendida));
  if (unlit.Width() != lit.Width() || unlit.Height() != lit.Height())
    throw std::runtime_error("the unlit and lit pictures of room " + room +
                             " are not of the same size");
  std::vector<ZoneBlock> blocks;
  // An incomplete zone is skipped but still uses up its index: with zones 0 and 2 complete, the
  // blocks carry 0 and 2, not 0 and 1.
  for (size_t i = 0; i < sala.zonas.size(); ++i)
    if (sala.zonas[i].completa) blocks.push_back({static_cast<int>(i), LitBlock(sala.zonas[i])});
  // Stays as constructed when the room is a window, or when the panel is missing or fails to load.
  platform::Rect strip;
  if (!formats::EsVentana(room) && platform::FileExists(root + formats::kPanel)) {
    try {
      platform::Bitmap panel;
      panel.LoadFromFile(root + formats::kPanel);
      strip = formats::FranjaPanel(panel.Width(), panel.Height());
    } catch (const std::exception&) {
      // Without the panel the whole picture is looked at.
    }
  }
  const LitZones light = CompareLit(unlit, lit, blocks, strip);
  std::string out;
  for (const int id : light.Unreached())
    out += formats::EscribeZona(SuggestedZone(light.regions[static_cast<size_t>(id)].box));
  return out;
}

}  // namespace check
