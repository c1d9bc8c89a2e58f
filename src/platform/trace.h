#pragma once
// Tracing for store authors: BRINDOCK_TRACE=rooms,commands,files,input (any subset, or all)
// writes one line per event to standard error. When the variable is unset each call site
// costs one test of a cached flag word.
#include <string>

namespace platform::trace {

enum Channel : unsigned {
  kRooms = 1u << 0,
  kCommands = 1u << 1,
  kFiles = 1u << 2,
  kInput = 1u << 3
};

// The channels turned on (0: tracing is off). Set once, from the variable, at start.
extern unsigned g_channels;

inline bool On(Channel channel) {
  return (g_channels & channel) != 0;
}

// Reads a BRINDOCK_TRACE value. Unknown names are reported in `warning` and ignored.
unsigned ParseChannels(const char* value, std::string& warning);
// Sets the channels from the environment; a warning goes to standard error.
void InitFromEnvironment();

// "brindock trace <channel>: <text>" on standard error.
void Line(Channel channel, const std::string& text);
// An error the message loop or the start reports, with the room file line last read when it
// is known ("error" lines show whenever any channel is on).
void Error(const std::string& text);
// The room file and line being read (a failing load names them).
void Where(const std::string& file, int line);

}  // namespace platform::trace

// One line at a call site; the text is built only when the channel is on.
#define BRINDOCK_TRACE(channel, text)                                   \
  do {                                                                  \
    if (::platform::trace::On(::platform::trace::channel)) [[unlikely]] \
      ::platform::trace::Line(::platform::trace::channel, (text));      \
  } while (0)
