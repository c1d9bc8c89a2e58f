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
  // Something that works but that a store author should change; counts as a problem for the
  // exit status only when asked to be strict.
  bool warning = false;
};

struct Report {
  std::vector<Problem> problems;  // errors and warnings, by file and line
  int files = 0;                  // files examined
  int Errors() const;
  int Warnings() const { return static_cast<int>(problems.size()) - Errors(); }
  // No errors, and with `strict` no warnings either.
  bool Clean(bool strict = false) const { return strict ? problems.empty() : Errors() == 0; }
};

// Checks the store in `folder` (an existing directory).
Report CheckStore(const std::string& folder);

// The zone records (command N, an empty hint, each block covering one lit region) for the lit
// regions of `room` that no zone reaches, in the room file's syntax; empty when there are
// none. Raises the store's own errors when the room file or its pictures do not load, and
// std::runtime_error for a catalogue room or pictures of different sizes.
std::string SuggestZones(const std::string& folder, const std::string& room);

// "3 problems in 12 files", "1 problem in 12 files" or "no problems in 12 files", with
// " (1 warning)" or " (2 warnings)" added when some of the problems are warnings.
std::string Summary(const Report& report);
// A text of the store (Windows-1252) as it may be shown on a terminal: every control character
// written as \xNN (the tab kept), the rest as it is.
std::string Printable(const std::string& windows1252);
// One "file:line: problem" line per problem (": problem" after the file alone when the line
// is 0; "warning: " before the text of a warning), then the summary line; file names and
// texts go through Printable.
std::string FormatText(const Report& report);
// {"problems": [{"file", "line", "problem", "warning"}...], "files": N, "summary": "..."} in
// UTF-8.
std::string FormatJson(const Report& report);

}  // namespace check
