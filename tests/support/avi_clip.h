#pragma once
// Tiny clips for the tests that play one.
#include <string>

#include "platform/pictures/geometry.h"

namespace fixture {

// Writes a tiny uncompressed AVI clip (24-bit frames of one colour) of the given size.
void WriteClip(const std::string& ruta_nativa, int ancho, int alto, int fotogramas,
               platform::Color color);

}  // namespace fixture
