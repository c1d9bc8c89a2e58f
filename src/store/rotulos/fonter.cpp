#include "rotulos/fonter.h"

#include <algorithm>

#include "formats/fuente_tira.h"

namespace brindock {

// Cell p (from 1) of a strip holds the glyph of Alfabeto[p - 1].
const char Alfabeto[98] = {
    // 0 to 9
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    // A to N, Ñ, O to Z
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', '\xD1', 'O', 'P', 'Q',
    'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    // Á É Í Ó Ú Ü Ç
    '\xC1', '\xC9', '\xCD', '\xD3', '\xDA', '\xDC', '\xC7',
    // a to n, ñ, o to z
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', '\xF1', 'o', 'p', 'q',
    'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
    // á é í ó ú ü ç
    '\xE1', '\xE9', '\xED', '\xF3', '\xFA', '\xFC', '\xE7',
    // . , - ' = ( ) / % "
    '.', ',', '-', '\'', '=', '(', ')', '/', '%', '"',
    // ¡ ! ¿ ? * + : ; < >
    '\xA1', '!', '\xBF', '?', '*', '+', ':', ';', '<', '>'};

namespace {

constexpr int kSlots = formats::kLimitesTira;

// The position (1 to 98) of a character in Alfabeto, 0 when it has none.
int Posicion(char letra) {
  const char* fin = Alfabeto + sizeof Alfabeto;
  const char* p = std::find(Alfabeto, fin, letra);
  return p == fin ? 0 : static_cast<int>(p - Alfabeto) + 1;
}

// True when cell p has both of its boundaries: a strip with fewer markers than the alphabet
// leaves its last characters without a cell.
bool TieneCelda(const TFuente& fuente, int p) {
  return p >= 1 && p <= std::min(fuente.Marcadores, kSlots);
}

int Alto(const TFuente& fuente) {
  return fuente.Imagen.Height();
}

}  // namespace

void CargaFuente(TFuente& fuente, const std::string& fichero) {
  fuente.Imagen = platform::Bitmap();
  fuente.Limites.fill(0);
  fuente.Marcadores = 0;
  fuente.Cargada = false;
  fuente.Imagen.LoadFromFile(fichero);
  const formats::MarcasTira marcas = formats::LeeMarcas(fuente.Imagen);
  fuente.Limites = marcas.limites;
  fuente.Marcadores = marcas.marcadores;
  fuente.Cargada = true;
}

void LiberaFuente(TFuente& fuente) {
  fuente.Imagen = platform::Bitmap();
  fuente.Limites.fill(0);
  fuente.Marcadores = 0;
  fuente.Cargada = false;
}

int AnchoLetra(const TFuente& fuente, char letra) {
  const int p = Posicion(letra);
  if (p == 1) return Alto(fuente);
  if (!TieneCelda(fuente, p)) return 0;
  return fuente.Limites[static_cast<size_t>(p)] - fuente.Limites[static_cast<size_t>(p - 1)] - 1;
}

int DibujaLetra(TFuente& fuente, platform::Canvas& canvas, int x, int y, char letra) {
  const int p = Posicion(letra);
  const int h = Alto(fuente);
  if (p == 1) return h;  // the digit 0 is never drawn
  const int w = AnchoLetra(fuente, letra);
  if (w <= 0 || h <= 1) return w;
  const int izquierda = fuente.Limites[static_cast<size_t>(p - 1)] + 1;
  canvas.CopyRect(platform::Rect{x, y, x + w, y + h - 1}, fuente.Imagen.GetCanvas(),
                  platform::Rect{izquierda, 0, izquierda + w, h - 1});
  return w;
}

namespace {

// How far a character moves the pen inside a text; a character with no cell is skipped.
int Avance(const TFuente& fuente, char letra) {
  if (letra == ' ') return Alto(fuente) / 2;
  const int p = Posicion(letra);
  if (p != 1 && !TieneCelda(fuente, p)) return 0;
  return AnchoLetra(fuente, letra) - 2;
}

}  // namespace

void DibujaTexto(TFuente& fuente, platform::Canvas& canvas, int x, int y,
                 const std::string& texto) {
  int pluma = x;
  for (char letra : texto) {
    if (letra != ' ') {
      const int p = Posicion(letra);
      if (p != 1 && !TieneCelda(fuente, p)) continue;
      DibujaLetra(fuente, canvas, pluma, y, letra);
    }
    pluma += Avance(fuente, letra);
  }
}

int AnchoTexto(const TFuente& fuente, const std::string& texto) {
  int ancho = 0;
  for (char letra : texto) ancho += Avance(fuente, letra);
  return ancho;
}

}  // namespace brindock
