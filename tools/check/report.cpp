// Writing a report for people (one line per problem) and for tools (JSON).
#include <cstdio>

#include "check.h"
#include "platform/text/windows1252.h"

namespace check {
namespace {

std::string JsonString(const std::string& windows1252) {
  std::string out = "\"";
  for (const char c : platform::Windows1252ToUtf8(windows1252)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int Report::Errors() const {
  int n = 0;
  for (const Problem& p : problems) n += p.warning ? 0 : 1;
  return n;
}

std::string Summary(const Report& report) {
  const size_t n = report.problems.size();
  std::string s = n == 0 ? "no problems" : std::to_string(n) + (n == 1 ? " problem" : " problems");
  s += " in " + std::to_string(report.files) + (report.files == 1 ? " file" : " files");
  const int w = report.Warnings();
  if (w > 0) s += " (" + std::to_string(w) + (w == 1 ? " warning)" : " warnings)");
  return s;
}

std::string FormatText(const Report& report) {
  std::string out;
  for (const Problem& p : report.problems) {
    out += p.file;
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += p.warning ? ": warning: " : ": ";
    out += p.text + "\n";
  }
  return out + Summary(report) + "\n";
}

std::string FormatJson(const Report& report) {
  std::string out = "{\"problems\": [";
  for (size_t i = 0; i < report.problems.size(); ++i) {
    const Problem& p = report.problems[i];
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"file\": " + JsonString(p.file) + ", \"line\": " + std::to_string(p.line) +
           ", \"problem\": " + JsonString(p.text) +
           ", \"warning\": " + (p.warning ? "true" : "false") + "}";
  }
  out += report.problems.empty() ? "]" : "\n]";
  out += ", \"files\": " + std::to_string(report.files) +
         ", \"summary\": " + JsonString(Summary(report)) + "}\n";
  return out;
}

}  // namespace check
