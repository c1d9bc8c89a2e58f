#pragma once
// The store validator: walks a store folder the way the program will and lists every problem
// a store author would otherwise only find by clicking through the store.
#include <string>
#include <vector>

namespace check {

struct Problem {
  std::string file;  // relative to the store folder, with "/" separators
  int line = 0;      // 0 when the problem is not on one line
  std::string text;  // Windows-1252, like the store's own texts
};

struct Report {
  std::vector<Problem> problems;
  int files = 0;  // files examined
  bool Clean() const { return problems.empty(); }
};

// Checks the store in `folder` (an existing directory).
Report CheckStore(const std::string& folder);

// "3 problems in 12 files", "1 problem in 12 files" or "no problems in 12 files".
std::string Summary(const Report& report);
// One "file:line: problem" line per problem (": problem" after the file alone when the line
// is 0), then the summary line.
std::string FormatText(const Report& report);
// {"problems": [{"file", "line", "problem"}...], "files": N, "summary": "..."} in UTF-8.
std::string FormatJson(const Report& report);

}  // namespace check
