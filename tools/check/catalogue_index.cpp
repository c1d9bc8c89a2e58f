// The catalogue index's line rules: blank lines are skipped, a leading double quote takes the
// first and last characters away, then four fields split at ";" and the rest; the fourth
// field is an integer.
#include "catalogue_index.h"

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace check {
namespace {

std::string SplitField(std::string& rest) {
  const std::string::size_type p = rest.find(';');
  if (p == std::string::npos) return {};
  std::string field = rest.substr(0, p);
  rest.erase(0, p + 1);
  return field;
}

bool Blank(const std::string& line) {
  return line.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

CatalogueIndex ReadCatalogueIndex(const std::string& path) {
  CatalogueIndex index;
  platform::TextFile file(path);
  int number = 0;
  while (!file.Eof()) {
    std::string line = file.ReadLine();
    ++number;
    if (Blank(line)) continue;
    if (line.front() == '"') {
      line.erase(0, 1);
      if (!line.empty()) line.pop_back();
    }
    std::string key = SplitField(line);
    SplitField(line);  // name
    SplitField(line);  // description
    try {
      platform::StrToInt(SplitField(line));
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
