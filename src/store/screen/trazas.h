#pragma once
// The store's own trace channels (BRINDOCK_TRACE=rooms,commands), registered with the
// platform's tracing when the program starts, before the variable is read.
#include "platform/base/trace.h"

namespace brindock {

extern const platform::trace::Channel kTrazaSalas;    // "rooms": every room load
extern const platform::trace::Channel kTrazaOrdenes;  // "commands": every zone command

}  // namespace brindock
