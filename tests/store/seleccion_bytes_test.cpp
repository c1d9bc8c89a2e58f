// GAME\SELECT.DAT as bytes: five 32-bit little-endian integers, the same bytes on every
// machine, read back to the same values.
#include <gtest/gtest.h>

#include <string>

#include "formats/seleccion.h"

namespace {

// Takes ints because 0xFF in a braced list of char would be a narrowing error where char is
// signed; push_back also keeps zero bytes, which a string literal would end at.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

TEST(SeleccionBytes, TheFileHoldsFiveLittleEndianIntegers) {
  struct Case {
    formats::Selecciones s;
    std::string bytes;
  };
  // Barco and Tabla are stored one higher, the other three as they are: 0x12345 becomes 0x12346,
  // bytes 46 23 01 00, and 0x7FFFFFFF wraps to 0x80000000.
  const Case cases[] = {
      {{-1, -1, 0, 0, 10}, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0})},
      {{3, 0x12345, 1, 2, 40},
       Bytes({4, 0, 0, 0, 0x46, 0x23, 1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 40, 0, 0, 0})},
      // Negative values and the wrap-around of "one above the index".
      {{-2, 0x7FFFFFFF, -1, -0x7F000000, 0x1020304},
       Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0,    0, 0x80, 0xFF, 0xFF,
              0xFF, 0xFF, 0,    0,    0, 0x81, 4, 3,    2,    1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s.Barco);
    EXPECT_EQ(formats::EscribeSeleccion(c.s), c.bytes);
    const formats::EnterosLeidos e = formats::LeeEnteros(c.bytes);
    ASSERT_EQ(e.leidos, 5);
    // No case holds a 7, so a field that AplicaEnteros failed to set would show.
    formats::Selecciones back{7, 7, 7, 7, 7};
    formats::AplicaEnteros(e, back);
    EXPECT_EQ(back.Barco, c.s.Barco);
    EXPECT_EQ(back.Tabla, c.s.Tabla);
    EXPECT_EQ(back.OpcionDoble, c.s.OpcionDoble);
    EXPECT_EQ(back.OpcionTriple, c.s.OpcionTriple);
    EXPECT_EQ(back.Juego, c.s.Juego);
  }
}

TEST(SeleccionBytes, OnlyWholeIntegersAreRead) {
  // Seven bytes make one integer and three left over, which are not counted. The low byte 0x80
  // catches sign extension, which would give 0xFFFFFF80.
  const std::string bytes = Bytes({0x80, 0, 0, 0x80, 0xFE, 0xFF, 0xFF});
  const formats::EnterosLeidos e = formats::LeeEnteros(bytes);
  ASSERT_EQ(e.leidos, 1);
  EXPECT_EQ(e.valores[0], static_cast<std::int32_t>(0x80000080u));
}

}  // namespace
