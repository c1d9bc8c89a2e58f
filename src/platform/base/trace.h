#pragma once
// Tracing: BRINDOCK_TRACE=NAME,NAME... (or all) writes one line per event to standard error.
// The platform has two channels of its own, files and input; the program registers its own
// (by name, before the variable is read). When the variable is unset each call site costs one
// test of a cached flag word.
#include <string>

namespace platform::trace {

// A channel is one bit of the flag word.
using Channel = unsigned;
inline constexpr Channel kFiles = 1u << 0;
inline constexpr Channel kInput = 1u << 1;

// The channels turned on (0: tracing is off). Set once, from the variable, at start.
extern unsigned g_channels;

inline bool On(Channel channel) {
  return (g_channels & channel) != 0;
}

// A channel of the program's own, and its bit; the same name twice gives the same bit.
Channel RegisterChannel(const std::string& name);
// What the context of Where is, in error lines ("last room file line read").
void RegisterContext(const std::string& label);

// Reads a BRINDOCK_TRACE value. Unknown names are reported in `warning` and ignored.
unsigned ParseChannels(const char* value, std::string& warning);
// Sets the channels from the environment; a warning goes to standard error.
void InitFromEnvironment();

// "brindock trace <channel>: <text>" on standard error.
void Line(Channel channel, const std::string& text);
// An error the message loop or the start reports, with the context last set when there is one
// ("error" lines show whenever any channel is on).
void Error(const std::string& text);
// The file and line being read, shown with a later error (see RegisterContext).
void Where(const std::string& file, int line);

}  // namespace platform::trace

// One line at a call site; the text is built only when the channel is on.
#define BRINDOCK_TRACE(channel, text)                \
  do {                                               \
    if (::platform::trace::On(channel)) [[unlikely]] \
      ::platform::trace::Line((channel), (text));    \
  } while (0)
