#pragma once
// The contact sheet of a store: one static HTML page (no script, nothing fetched) with every
// room's picture and an image map of its zones, who leads where, the rooms that nothing
// reaches and the rooms named but missing, then every catalogue page, product page, picture,
// clip and dialog.
#include <string>

#include "renderer.h"
#include "store_map.h"

namespace shots {

struct SheetOptions {
  std::string store_folder;             // shown in the header
  std::string image_extension = "bmp";  // of the shots the page shows
};

// The page for a store's map and shots.
std::string ContactSheet(const StoreMap& map, const ShotList& shots, const SheetOptions& options);

struct ContactSheetRun {
  StoreMap map;
  ShotList shots;
  std::string page;  // the path of index.html
};

// Reads the store in `store`, renders it into `out` and writes out/index.html. Raises
// std::runtime_error when the store folder does not exist or the page cannot be written.
ContactSheetRun MakeContactSheet(const std::string& store, const std::string& out,
                                 const std::string& image_extension = "bmp",
                                 void (*progress)(const std::string& file) = nullptr);

}  // namespace shots
