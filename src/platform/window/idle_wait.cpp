// The message loop's wait with idle work on a window system: a poll of the idle work's
// descriptor in short slices, between which the loop looks for input without waiting.
#include <poll.h>

#include <algorithm>

#include "platform/window/backend.h"

namespace platform {
namespace {

// Input waits at most this long to be looked at while idle work is set (the author mode).
constexpr int kIdleSliceMs = 10;

}  // namespace

bool Backend::WaitIdle(int descriptor, int timeout_ms) {
  const int slice = timeout_ms < 0 ? kIdleSliceMs : std::min(timeout_ms, kIdleSliceMs);
  pollfd p{descriptor, POLLIN, 0};
  ::poll(&p, descriptor >= 0 ? 1 : 0, slice);
  return true;
}

}  // namespace platform
