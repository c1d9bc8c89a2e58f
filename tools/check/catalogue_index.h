#pragma once
// A catalogue index (base.dat) read line by line as the catalogue room reads it, keeping
// every line's number and every line that the program would refuse.
#include <string>
#include <vector>

namespace check {

struct IndexEntry {
  std::string key;
  int line = 0;
};

struct IndexProblem {
  int line = 0;
  std::string text;
};

struct CatalogueIndex {
  std::vector<IndexEntry> entries;
  std::vector<IndexProblem> problems;
};

// Reads base.dat at `path` (a store path; the file must exist). A line that fails is
// reported and the reading goes on, so that every bad line is listed at once.
CatalogueIndex ReadCatalogueIndex(const std::string& path);

}  // namespace check
