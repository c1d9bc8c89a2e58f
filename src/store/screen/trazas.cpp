#include "screen/trazas.h"

namespace brindock {

// Made before main runs. A room file's reader sets the line it reads (platform::trace::Where),
// which errors then name as this.
const platform::trace::Channel kTrazaSalas =
    (platform::trace::RegisterContext("last room file line read"),
     platform::trace::RegisterChannel("rooms"));
const platform::trace::Channel kTrazaOrdenes = platform::trace::RegisterChannel("commands");

}  // namespace brindock
