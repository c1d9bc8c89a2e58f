#pragma once
// The invariants the random walk checks after every event, as one function so that a test can
// show each of them fails on a screen that is wrong.
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"

namespace robust_walk {

// What the checks looked at, for the walk's closing line and its own checks.
struct Seen {
  std::set<std::string> rooms;  // rooms seen on screen with no dialog up
  int pixel_checks = 0;         // lit zones whose middle pixel was compared
};

// Checks the store as the walk sees it: `boxes` are the message boxes shown so far (none is
// expected), `screen` the live screen or null, `dialog_up` whether a modal dialog takes the
// events. The pointer is not left hidden; the room history stays at 100 names or fewer; with no
// dialog up, every lit zone of a room shows its lit picture in its middle, unless another zone or
// the panel covers it. Returns one line per broken invariant, empty when the store holds together.
std::vector<std::string> CheckStore(const std::vector<platform::HeadlessBackend::Box>& boxes,
                                    brindock::TPantalla* screen, bool dialog_up, Seen& seen);

}  // namespace robust_walk
