#include "platform/base/trace.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/base/error_output.h"

namespace platform::trace {

unsigned g_channels = 0;

namespace {

// Channel names by bit, the platform's first. Registered at start, before any thread reads.
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"files", "input"};
  return names;
}

// Set by the program before main runs, so made on first use rather than as a global whose
// construction could come after the program's registration.
std::string& Context() {
  static std::string context = "context";
  return context;
}

std::string g_where_file;
int g_where_line = 0;

std::string NameOf(Channel c) {
  const std::vector<std::string>& names = Names();
  for (size_t bit = 0; bit < names.size(); ++bit)
    if (c == (1u << bit)) return names[bit];
  return "?";
}

std::string Known() {
  std::string list;
  for (const std::string& name : Names()) list += name + ", ";
  return list + "or all";
}

// Tracing never waits for standard error's reader: a slow one loses lines, counted. Lines
// quote store data (names, texts, commands), whose control bytes are shown escaped.
void Write(const std::string& line) {
  WriteErrorLine(Printable(line));
}

}  // namespace

Channel RegisterChannel(const std::string& name) {
  std::vector<std::string>& names = Names();
  for (size_t bit = 0; bit < names.size(); ++bit)
    if (names[bit] == name) return 1u << bit;
  if (names.size() >= 32 || name.empty() || name == "all") return 0;
  names.push_back(name);
  return 1u << (names.size() - 1);
}

void RegisterContext(const std::string& label) {
  Context() = label;
}

unsigned ParseChannels(const char* value, std::string& warning) {
  warning.clear();
  if (!value) return 0;
  const std::vector<std::string>& names = Names();
  unsigned channels = 0;
  std::stringstream in(value);
  std::string name;
  while (std::getline(in, name, ',')) {
    if (name.empty()) continue;
    if (name == "all") {
      for (size_t bit = 0; bit < names.size(); ++bit) channels |= 1u << bit;
      continue;
    }
    bool found = false;
    for (size_t bit = 0; bit < names.size() && !found; ++bit)
      if (names[bit] == name) {
        channels |= 1u << bit;
        found = true;
      }
    if (!found) warning += (warning.empty() ? "" : ", ") + ("'" + name + "'");
  }
  if (!warning.empty())
    warning = "BRINDOCK_TRACE: unknown channel " + warning + " ignored (use " + Known() + ")";
  return channels;
}

void InitFromEnvironment() {
  std::string warning;
  g_channels = ParseChannels(std::getenv("BRINDOCK_TRACE"), warning);
  if (!warning.empty()) Write("brindock: " + warning);
}

void Line(Channel channel, const std::string& text) {
  Write("brindock trace " + NameOf(channel) + ": " + text);
}

void Error(const std::string& text) {
  if (g_channels == 0) return;
  std::string line = "brindock trace error: " + text;
  if (!g_where_file.empty())
    line += " (" + Context() + ": " + g_where_file + " line " + std::to_string(g_where_line) + ")";
  Write(line);
}

void Where(const std::string& file, int line) {
  if (g_channels == 0) return;
  g_where_file = file;
  g_where_line = line;
}

}  // namespace platform::trace
