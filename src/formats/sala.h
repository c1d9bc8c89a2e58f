#pragma once
// Room files (rooms\<room>.map): line 1 the title in quotes, line 2 "-" or a catalogue folder,
// line 3 the four panel-button characters, then zone records of four lines each (command with
// an optional "@", position, size, hint). Lines end at a carriage return.
//
// Two readers share the rules: `LectorSala` reads step by step and stops at the first fault, as
// the program's room load does (what was read before the fault stays); `RevisaSala` reads the
// whole file and reports every fault with its line, for the validator.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/text_file.h"

namespace formats {

// A room file that breaks the rules of the format in a way the integer conversion does not
// catch (an empty room name or zone command).
class ESalaError : public platform::Error {
 public:
  explicit ESalaError(const std::string& message) : Error("ESalaError", message) {}
};

// The lines of a room file before its zone records.
inline constexpr int kLineaTitulo = 1;
inline constexpr int kLineaCatalogo = 2;
inline constexpr int kLineaBotones = 3;
inline constexpr int kLineasZona = 4;
// Line 2 of an ordinary room.
inline constexpr const char* kSinCatalogo = "-";
// A panel-button character naming no zone.
inline constexpr char kBotonSinZona = '-';
inline constexpr size_t kBotonesSala = 4;

// One zone record as read: the edges as the program keeps them (right and bottom inclusive:
// x + width - 1), the command without its "@".
struct ZonaLeida {
  std::string orden;
  bool marcada = false;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string ayuda;     // "NULL": none
  int linea = 0;         // the command's line
  bool completa = true;  // RevisaSala: false when a field of the record did not read
};

// A 3-column field of a zone record (columns `desde` to `desde` + 2, counted from 1): optional
// leading blanks, an optional sign, decimal digits and nothing after them. Anything else, a
// short field included, raises EConvertError "'<field>' is not a valid integer value".
std::int32_t CampoSala(const std::string& linea, size_t desde);

// The title: line 1 without its first and last characters, whatever they are.
std::string TituloDeLinea(const std::string& linea);

// The zone a panel-button character names (its code minus 48), or -1 for "-".
int ZonaDeBoton(char c);

class LectorSala {
 public:
  // Opens the file through the platform's text reader (its errors as they are). `nombre` is
  // the path as the store writes it ("rooms\NAME.map"), used in error texts.
  LectorSala(const std::string& ruta, std::string nombre);

  bool Fin() const { return fichero_.Eof(); }
  std::string LeeTitulo() { return TituloDeLinea(LeeLinea()); }
  std::string LeeLinea();
  // One record of four lines. A bad field raises its conversion error at once; an empty
  // command raises ESalaError once the whole record is read.
  ZonaLeida LeeZona();
  // The last line read (1 for the title line).
  int Linea() const { return linea_; }
  // After a fault: the line it lies on (a bad field's line, an empty command's own line).
  int LineaFallo() const { return fallo_ > 0 ? fallo_ : linea_; }

 private:
  platform::TextFile fichero_;
  std::string nombre_;
  int linea_ = 0;
  int fallo_ = 0;
};

// The program's order of reading: the title, the catalogue line and the panel buttons, each
// stored as soon as it is read, then every zone record handed to `zona` as it is read. A fault
// raises its error and ends the reading; what was stored before it stays.
template <typename Zona>
void LeeSala(LectorSala& sala, std::string& titulo, std::string& catalogo, std::string& botones,
             Zona&& zona) {
  titulo = sala.LeeTitulo();
  catalogo = sala.LeeLinea();
  botones = sala.LeeLinea();
  while (!sala.Fin()) zona(sala.LeeZona());
}

// A fault found in a file: its line and the program's own error text.
struct Fallo {
  int linea = 0;
  std::string texto;
  std::string que;  // what the line holds, for the author ("zone position"); may be empty
};

struct RevisionSala {
  std::string titulo;
  std::string catalogo;
  std::string botones;
  // Every record in file order, also after a bad one (those with `completa` false), so that
  // zone letters and panel buttons still count as the author wrote them.
  std::vector<ZonaLeida> zonas;
  // Faults that make the program's load fail, in line order.
  std::vector<Fallo> fallos;
  // Lines that hold a line feed without a carriage return before it: the program reads them
  // as part of one longer line.
  std::vector<int> saltos_sin_retorno;
};

// Writing room files (the sample store, the test stores): lines end with CR LF, fields are
// three digits ("010").
inline constexpr const char* kFinLinea = "\r\n";
struct ZonaEscrita {
  std::string orden;  // without the "@"
  bool marcada = false;
  int x = 0, y = 0, ancho = 0, alto = 0;
  std::string ayuda = "NULL";
};
std::string EscribeZona(const ZonaEscrita& zona);
// The title is written between double quotes.
std::string EscribeSala(const std::string& titulo, const std::string& catalogo,
                        const std::string& botones, const std::vector<ZonaEscrita>& zonas);
// Lines of a store text file, each with its CR LF.
std::string EscribeLineas(const std::vector<std::string>& lineas);

// The whole file at `ruta` read as the program reads it, going on after a bad record at the
// next record. Opening errors are the platform's, raised as they are.
RevisionSala RevisaSala(const std::string& ruta, const std::string& nombre);

}  // namespace formats
