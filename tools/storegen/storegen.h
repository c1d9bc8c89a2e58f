#pragma once
// The sample store: a complete set of store data drawn in code (rooms, panel, catalogues,
// dialogs, strip fonts, sound, clips), written the same byte for byte on every run.
#include <string>
#include <vector>

namespace storegen {

struct Zone {
  std::string command;  // without the "@"
  bool marked = false;  // written with "@": lit from the start
  int x = 0, y = 0, w = 0, h = 0;
  std::string hint;  // "NULL": none
};

struct Room {
  std::string name;              // file name without folder and extension
  std::string title;             // shown on the name panel
  std::string catalogue = "-";   // "-" or a folder under database
  std::string buttons = "----";  // panel room buttons 1-4: a zone digit or "-"
  std::vector<Zone> zones;
};

struct Item {
  std::string key;
  std::string name;
  std::string description;
  int number = 0;
  std::string rest;
};

struct Catalogue {
  std::string folder;  // under database
  std::vector<Item> items;
};

struct Layout {
  std::vector<Room> rooms;
  std::vector<Catalogue> catalogues;
  std::vector<std::string> pictures;  // full-screen pictures under misc, shown by command E
  std::vector<std::string> clips;     // clips under rooms, played by O, T and V
};

// What the sample store holds (rooms with their zones, catalogues, pictures, clips).
const Layout& SampleLayout();

// Writes the whole store into folder (created when missing). Raises std::runtime_error with
// the path when a file cannot be written.
void GenerateSampleStore(const std::string& folder);

}  // namespace storegen
