// The catalogue index read line by line with the catalogue's own line reader, keeping each
// line's number and every line the program would refuse.
#include "catalogue_index.h"

#include "catalogue/lee_base.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace check {

CatalogueIndex ReadCatalogueIndex(const std::string& path) {
  CatalogueIndex index;
  platform::TextFile file(path);
  int number = 0;
  while (!file.Eof()) {
    const std::string line = file.ReadLine();
    ++number;
    std::string key;
    brindock::TRegistro entry;
    try {
      if (!brindock::LeeLineaBase(line, key, entry)) continue;
    } catch (const platform::Error& e) {
      index.problems.push_back({number, std::string("number field: ") + e.what()});
      continue;
    }
    if (key.empty()) {
      index.problems.push_back({number, "empty item key"});
      continue;
    }
    index.entries.push_back({std::move(key), number});
  }
  return index;
}

}  // namespace check
