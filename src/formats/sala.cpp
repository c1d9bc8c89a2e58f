/*
 * Reads, checks and writes room files. The step-by-step reader and the whole-file check share the
 * same command, field and edge helpers, so a record means the same to both; the first throws at a
 * fault, the second records it and goes on. Reading is strictly sequential, so the three heading
 * lines must be consumed before any zone record. The writers take a width and height, where the
 * readers keep inclusive edges.
 */
#include "formats/sala.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/base/trace.h"

namespace formats {
namespace {

constexpr size_t kColumnasCampo = 3;
// In "010 020" x is columns 1 to 3 and y columns 5 to 7; column 4 is never checked.
constexpr size_t kColumnaX = 1;
constexpr size_t kColumnaY = 5;

[[noreturn]] void NoEsEntero(const std::string& campo) {
  throw platform::EConvertError("'" + campo + "' is not a valid integer value");
}

std::string CampoVacio(const std::string& nombre, int linea) {
  return "Empty zone command in line " + std::to_string(linea) + " of " + nombre;
}

// "@" at the start of the command line marks the zone.
void LeeOrden(std::string linea, ZonaLeida& zona) {
  // A lone "@" leaves an empty command, which both readers treat as a fault.
  if (!linea.empty() && linea[0] == '@') {
    linea.erase(0, 1);
    zona.marcada = true;
  }
  zona.orden = std::move(linea);
}

void Bordes(ZonaLeida& z, std::int32_t ancho, std::int32_t alto) {
  // With x1 = 10, a width of 100 gives x2 = 109, and a width of 0 gives x2 = 9, left of x1.
  z.x2 = ancho + z.x1 - 1;
  z.y2 = alto + z.y1 - 1;
}

}  // namespace

std::int32_t CampoSala(const std::string& linea, size_t desde) {
  const std::string campo =
      desde - 1 < linea.size() ? linea.substr(desde - 1, kColumnasCampo) : std::string();
  // A line that ends inside the field leaves it short: not a valid field.
  if (campo.size() < kColumnasCampo) NoEsEntero(campo);
  size_t i = 0;
  while (i < campo.size() && campo[i] == ' ') ++i;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) negativo = campo[i++] == '-';
  // Blanks alone or a bare sign leave no digits to read.
  if (i == campo.size()) NoEsEntero(campo);
  std::int32_t valor = 0;
  for (; i < campo.size(); ++i) {
    // Decimal digits only: "$1F" and "0x1F" are not positions.
    if (campo[i] < '0' || campo[i] > '9') NoEsEntero(campo);
    // Three characters at most keep the value within 999, so it cannot overflow.
    valor = valor * 10 + (campo[i] - '0');
  }
  return negativo ? -valor : valor;
}

std::string TituloDeLinea(const std::string& linea) {
  // Keeps size() - 2 from wrapping below zero, and substr(1) from throwing on an empty line.
  if (linea.size() <= 2) return "";
  return linea.substr(1, linea.size() - 2);
}

int ZonaDeBoton(char c) {
  // The result is not checked against the room's zones: 'A' gives 17.
  return c == kBotonSinZona ? -1 : static_cast<unsigned char>(c) - 48;
}

LectorSala::LectorSala(const std::string& ruta, std::string nombre)
    : fichero_(ruta), nombre_(std::move(nombre)) {}

std::string LectorSala::LeeLinea() {
  // Counted before the read, so that if the read throws, Linea() already names the line being
  // read.
  ++linea_;
  platform::trace::Where(nombre_, linea_);
  return fichero_.ReadLine();
}

ZonaLeida LectorSala::LeeZona() {
  ZonaLeida zona;
  LeeOrden(LeeLinea(), zona);
  zona.linea = linea_;
  const std::string posicion = LeeLinea();
  zona.x1 = CampoSala(posicion, kColumnaX);
  zona.y1 = CampoSala(posicion, kColumnaY);
  const std::string medida = LeeLinea();
  const std::int32_t ancho = CampoSala(medida, kColumnaX);
  const std::int32_t alto = CampoSala(medida, kColumnaY);
  Bordes(zona, ancho, alto);
  zona.ayuda = LeeLinea();
  // Checked after the whole record, so that a blank line after the last record fails on
  // its missing position like any short record.
  if (zona.orden.empty()) {
    // linea_ has moved on to the hint line by now, so LineaFallo() needs the command's line kept
    // apart.
    fallo_ = zona.linea;
    throw ESalaError(CampoVacio(nombre_, zona.linea));
  }
  return zona;
}

namespace {

std::string Campo(int v) {
  char buf[16];
  // Values must lie in -99 to 999 to fill exactly three columns; a wider x would push y out of the
  // columns CampoSala reads.
  std::snprintf(buf, sizeof buf, "%03d", v);
  return buf;
}

}  // namespace

std::string EscribeZona(const ZonaEscrita& z) {
  return (z.marcada ? "@" : "") + z.orden + kFinLinea + Campo(z.x) + " " + Campo(z.y) + kFinLinea +
         Campo(z.ancho) + " " + Campo(z.alto) + kFinLinea + z.ayuda + kFinLinea;
}

std::string EscribeSala(const std::string& titulo, const std::string& catalogo,
                        const std::string& botones, const std::vector<ZonaEscrita>& zonas) {
  std::string texto = "\"" + titulo + "\"" + kFinLinea + catalogo + kFinLinea + botones + kFinLinea;
  for (const ZonaEscrita& z : zonas) texto += EscribeZona(z);
  return texto;
}

std::string EscribeLineas(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + kFinLinea;
  return texto;
}

RevisionSala RevisaSala(const std::string& ruta, const std::string& nombre) {
  platform::TextFile fichero(ruta);
  RevisionSala r;
  int linea = 0;
  auto lee = [&] {
    ++linea;
    std::string texto = fichero.ReadLine();
    if (texto.find('\n') != std::string::npos) r.saltos_sin_retorno.push_back(linea);
    return texto;
  };
  // Both fields of a position or size line; each bad one is a fault of its own.
  auto campos = [&](const std::string& texto, const char* que, bool& bien) {
    // A field that fails keeps its 0, so the record still gets edges and stays in the list.
    std::int32_t v[2] = {0, 0};
    const size_t columnas[2] = {kColumnaX, kColumnaY};
    for (int k = 0; k < 2; ++k) {
      try {
        v[k] = CampoSala(texto, columnas[k]);
      } catch (const platform::Error& e) {
        r.fallos.push_back({linea, e.what(), que});
        bien = false;
      }
    }
    return std::pair<std::int32_t, std::int32_t>(v[0], v[1]);
  };

  r.titulo = TituloDeLinea(lee());
  r.catalogo = lee();
  r.botones = lee();
  while (!fichero.Eof()) {
    ZonaLeida zona;
    LeeOrden(lee(), zona);
    zona.linea = linea;
    bool bien = true;
    // The argument lee() runs before the body of campos, so linea already names the line a fault
    // is recorded on.
    const auto [x, y] = campos(lee(), "zone position", bien);
    const auto [ancho, alto] = campos(lee(), "zone size", bien);
    zona.x1 = x;
    zona.y1 = y;
    Bordes(zona, ancho, alto);
    zona.ayuda = lee();
    if (zona.orden.empty()) {
      r.fallos.push_back({zona.linea, CampoVacio(nombre, zona.linea), "zone command"});
      bien = false;
    }
    zona.completa = bien;
    r.zonas.push_back(std::move(zona));
  }
  std::stable_sort(r.fallos.begin(), r.fallos.end(),
                   [](const Fallo& a, const Fallo& b) { return a.linea < b.linea; });
  return r;
}

}  // namespace formats
