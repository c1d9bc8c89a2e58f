// The recording reader of brindock-replay: any bytes are read or refused with a RecordingError
// naming the line, and a recording that reads is written back the same way every time.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/window/record.h"

namespace {

std::string Format(const platform::Recording& r) {
  std::string text = platform::FormatHeader(r);
  for (const platform::RecordedEvent& e : r.events) text += platform::FormatEvent(e) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  platform::Recording first;
  try {
    first = platform::ParseRecording(in);
  } catch (const platform::RecordingError&) {
    return 0;
  }
  const std::string text = Format(first);
  std::istringstream again(text);
  try {
    if (Format(platform::ParseRecording(again)) != text) std::abort();
  } catch (const platform::RecordingError&) {
    std::abort();  // what the writer wrote must read back
  }
  return 0;
}
