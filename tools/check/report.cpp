// Writing a report for people (one line per problem) and for tools (JSON).
#include <cstdio>

#include "check.h"
#include "platform/base/windows1252.h"

namespace check {
namespace {

std::string JsonString(const std::string& windows1252) {
  const std::string utf8 = platform::Windows1252ToUtf8(windows1252);
  std::string out = "\"";
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto u = static_cast<unsigned char>(c);
    // C0 controls, DEL and C1 controls (U+0080..U+009F, 0xC2 then 0x80..0x9F in UTF-8) are
    // escaped: a report shown on a terminal never carries a control sequence.
    unsigned control = 0x100;
    if (u < 0x20 || u == 0x7F) {
      control = u;
    } else if (u == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        control = next;
        ++i;
      }
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (control < 0x100) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", control);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string Printable(const std::string& windows1252) {
  std::string out;
  for (size_t i = 0; i < windows1252.size(); ++i) {
    const auto u = static_cast<unsigned char>(windows1252[i]);
    const auto previous = i > 0 ? static_cast<unsigned char>(windows1252[i - 1]) : 0;
    // Control characters: C0 but the tab, DEL, the five bytes Windows-1252 leaves to the C1
    // controls, and any byte that would make a C1 control with the one before it on a UTF-8
    // terminal (0xC2 then 0x80..0x9F).
    const bool control = (u < 0x20 && u != '\t') || u == 0x7F || u == 0x81 || u == 0x8D ||
                         u == 0x8F || u == 0x90 || u == 0x9D ||
                         (previous == 0xC2 && u >= 0x80 && u <= 0x9F);
    if (control) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    } else {
      out += static_cast<char>(u);
    }
  }
  return out;
}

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
    out += Printable(p.file);
    if (p.line > 0) out += ":" + std::to_string(p.line);
    out += p.warning ? ": warning: " : ": ";
    out += Printable(p.text) + "\n";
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
