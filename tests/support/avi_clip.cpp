/*
 * Builds a whole uncompressed AVI file in memory and writes it out in one go. Every chunk states
 * its size ahead of its data, so the innermost parts are made first and then wrapped in lists, up
 * to the outer RIFF chunk. The frame size worked out at the start is used in the headers, the
 * frames and the index, and these must agree.
 */
#include "support/avi_clip.h"

#include <cstdint>
#include <fstream>

namespace fixture {

namespace {

// Writes the low byte first, as AVI requires, whatever the byte order of the machine.
void Pon16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void Pon32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The stated size leaves out the 8 header bytes and the padding: 5 bytes of data give a size of 5
// but take up 14.
std::string Trozo(const std::string& id, const std::string& datos) {
  std::string s = id;
  Pon32(s, static_cast<std::uint32_t>(datos.size()));
  s += datos;
  if (datos.size() % 2) s.push_back('\0');
  return s;
}
std::string Lista(const std::string& tipo, const std::string& datos) {
  return Trozo("LIST", tipo + datos);
}

}  // namespace

void WriteClip(const std::string& ruta_nativa, int ancho, int alto, int fotogramas,
               platform::Color color) {
  // Rows of a bitmap are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
  const std::uint32_t fila = static_cast<std::uint32_t>((ancho * 3 + 3) / 4 * 4);
  const std::uint32_t tam = fila * static_cast<std::uint32_t>(alto);
  const std::uint32_t us_por_fotograma = 100000;  // 10 frames a second

  std::string avih;
  Pon32(avih, us_por_fotograma);
  Pon32(avih, tam * 10);
  Pon32(avih, 0);
  Pon32(avih, 0x10);  // AVIF_HASINDEX
  Pon32(avih, static_cast<std::uint32_t>(fotogramas));
  Pon32(avih, 0);
  Pon32(avih, 1);
  Pon32(avih, tam);
  Pon32(avih, static_cast<std::uint32_t>(ancho));
  Pon32(avih, static_cast<std::uint32_t>(alto));
  for (int i = 0; i < 4; ++i) Pon32(avih, 0);

  std::string strh = "vidsDIB ";
  Pon32(strh, 0);
  Pon16(strh, 0);
  Pon16(strh, 0);
  Pon32(strh, 0);
  Pon32(strh, 1);   // scale
  // Rate over scale gives 10 frames a second and must match us_por_fotograma.
  Pon32(strh, 10);  // rate
  Pon32(strh, 0);
  Pon32(strh, static_cast<std::uint32_t>(fotogramas));
  Pon32(strh, tam);
  Pon32(strh, 0xFFFFFFFF);
  Pon32(strh, 0);
  Pon16(strh, 0);
  Pon16(strh, 0);
  Pon16(strh, static_cast<std::uint16_t>(ancho));
  Pon16(strh, static_cast<std::uint16_t>(alto));

  std::string strf;
  Pon32(strf, 40);
  Pon32(strf, static_cast<std::uint32_t>(ancho));
  Pon32(strf, static_cast<std::uint32_t>(alto));
  Pon16(strf, 1);
  Pon16(strf, 24);
  Pon32(strf, 0);  // BI_RGB
  Pon32(strf, tam);
  for (int i = 0; i < 4; ++i) Pon32(strf, 0);

  const std::string hdrl =
      Lista("hdrl", Trozo("avih", avih) + Lista("strl", Trozo("strh", strh) + Trozo("strf", strf)));

  std::string cuadro;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      // 24-bit pixels are stored blue, green, red.
      cuadro.push_back(static_cast<char>(platform::BlueOf(color)));
      cuadro.push_back(static_cast<char>(platform::GreenOf(color)));
      cuadro.push_back(static_cast<char>(platform::RedOf(color)));
    }
    // Fills the row up to fila, so that cuadro is exactly tam bytes long.
    cuadro.append(fila - static_cast<std::uint32_t>(ancho * 3), '\0');
  }
  std::string movi;
  std::string idx1;
  // Offsets count from the "movi" type, whose 4 letters come before the first frame. A 2 x 2 clip
  // has frames of 16 bytes, at 4, 28, 52 and so on.
  std::uint32_t desplazamiento = 4;
  for (int i = 0; i < fotogramas; ++i) {
    movi += Trozo("00db", cuadro);
    idx1 += "00db";
    Pon32(idx1, 0x10);  // key frame
    Pon32(idx1, desplazamiento);
    Pon32(idx1, tam);
    desplazamiento += 8 + tam + (tam % 2);
  }
  const std::string cuerpo = "AVI " + hdrl + Lista("movi", movi) + Trozo("idx1", idx1);
  std::ofstream f(ruta_nativa, std::ios::binary);
  f << Trozo("RIFF", cuerpo);
}

}  // namespace fixture
