/*
 * A comma-separated variable becomes the bit mask g_channels, and trace lines are formatted and
 * handed to the error output. InitFromEnvironment has to run before events are traced, since the
 * mask starts at 0. Where stores a position that Error later adds to its line.
 */
#include "platform/trace.h"

#include <cstdlib>
#include <sstream>

#include "platform/error_output.h"

namespace platform::trace {

unsigned g_channels = 0;

namespace {

std::string g_where_file;
int g_where_line = 0;

const char* NameOf(Channel c) {
  switch (c) {
    case kRooms:
      return "rooms";
    case kCommands:
      return "commands";
    case kFiles:
      return "files";
    case kInput:
      return "input";
  }
  return "?";
}

// Tracing never waits for standard error's reader: a slow one loses lines, counted.
void Write(const std::string& line) {
  WriteErrorLine(line);
}

}  // namespace

unsigned ParseChannels(const char* value, std::string& warning) {
  warning.clear();
  if (!value) return 0;
  unsigned channels = 0;
  std::stringstream in(value);
  std::string name;
  while (std::getline(in, name, ',')) {
    // Empty names are skipped without a warning, so "rooms,,files" gives 1 | 4 = 5.
    if (name.empty()) continue;
    if (name == "all")
      channels |= kRooms | kCommands | kFiles | kInput;
    else if (name == "rooms")
      channels |= kRooms;
    else if (name == "commands")
      channels |= kCommands;
    else if (name == "files")
      channels |= kFiles;
    else if (name == "input")
      channels |= kInput;
    else
      warning += (warning.empty() ? "" : ", ") + ("'" + name + "'");
  }
  // Names must match exactly, without spaces or capitals: "rooms,Files" turns on rooms alone and
  // warns about 'Files'.
  if (!warning.empty())
    warning = "BRINDOCK_TRACE: unknown channel " + warning +
              " ignored (use rooms, commands, files, input or all)";
  return channels;
}

void InitFromEnvironment() {
  std::string warning;
  g_channels = ParseChannels(std::getenv("BRINDOCK_TRACE"), warning);
  if (!warning.empty()) Write("brindock: " + warning);
}

// The channel is not tested here; the BRINDOCK_TRACE macro does that before it builds the text.
void Line(Channel channel, const std::string& text) {
  Write(std::string("brindock trace ") + NameOf(channel) + ": " + text);
}

void Error(const std::string& text) {
  if (g_channels == 0) return;
  std::string line = "brindock trace error: " + text;
  if (!g_where_file.empty())
    line += " (last room file line read: " + g_where_file + " line " +
            std::to_string(g_where_line) + ")";
  Write(line);
}

// The position stays until the next call, so an error long after a load still names the last line
// read.
void Where(const std::string& file, int line) {
  if (g_channels == 0) return;
  g_where_file = file;
  g_where_line = line;
}

}  // namespace platform::trace
