// The store's formats module: command splitting, and the program's and the validator's readings
// of room files and catalogue indexes, which must agree on every file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/base.h"
#include "formats/orden.h"
#include "formats/sala.h"
#include "support/acuerdo.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The splitter adds a ":" to the command, takes the first character as the letter, skips the
// second and ends an argument at each ":" left. "O:c:r" becomes "O:c:r:", the rest "c:r:" gives
// "c" and "r". An empty command is just the added ":", which is then read as the letter.
TEST(FormatsOrden, SplitsLikeTheProgram) {
  struct Caso {
    std::string orden;
    char letra;
    std::vector<std::string> argumentos;
  };
  const Caso casos[] = {
      {"O:c:r", 'O', {"c", "r"}},
      {"X", 'X', {}},
      {"X:", 'X', {""}},  // the separator then the ":" added: one empty argument
      {"S::AB:M1", 'S', {"", "AB", "M1"}},
      {"O:c:r:", 'O', {"c", "r", ""}},  // a trailing ":" gives an empty last argument
      {"T;c:r", 'T', {"c", "r"}},       // the separator is skipped whatever it is
      {"", ':', {}},
      {"o:clip:room", 'o', {"clip", "room"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    const formats::OrdenPartida o = formats::ParteOrden(c.orden);
    EXPECT_EQ(o.letra, c.letra);
    EXPECT_EQ(o.argumentos, c.argumentos);
  }
}

// The first character tells the kind, M for barco and K for not, and any other tried here gives no
// value. The number is the second character less '0'; when it is missing it counts as a zero byte,
// so "M" alone reads as 0 - 48 = -48.
TEST(FormatsOrden, SelectionCodes) {
  struct Caso {
    std::string codigo;
    bool hay;
    bool barco;
    int valor;
  };
  for (const Caso& c :
       {Caso{"M0", true, true, 0}, Caso{"K7", true, false, 7}, Caso{"M", true, true, -48},
        Caso{"", false, false, 0}, Caso{"N0", false, false, 0}, Caso{"00", false, false, 0}}) {
    SCOPED_TRACE(c.codigo);
    const auto leido = formats::LeeCodigo(c.codigo);
    ASSERT_EQ(leido.has_value(), c.hay);
    // Codes without a value have nothing further to compare, and leido must not be dereferenced
    // for them.
    if (!leido) continue;
    EXPECT_EQ(leido->barco, c.barco);
    EXPECT_EQ(leido->valor, c.valor);
  }
}

// Room files written with a header and the given record lines (CR LF unless written raw).
std::string Sala(const std::vector<std::string>& registros) {
  std::string texto = "\"Room\"\r\n-\r\n0---\r\n";
  for (const std::string& l : registros) texto += l + "\r\n";
  return texto;
}

TEST(FormatsSala, ReportsEveryFaultWithItsLine) {
  TempDir dir;
  const std::string ruta = dir.Write("R.map", Sala({
                                                  "N",       "010 010", "020 020", "first",  // 4-7
                                                  "N",       "abc 0x1", "020 020", "NULL",   // 8-11
                                                  "",        "010 010", "020 020", "NULL",  // 12-15
                                                  "N",       "010 010", "02",      "NULL",  // 16-19
                                                  "@V:clip", "010 010", "020 020", "x",     // 20-23
                                              }));
  // The first path is the file that is opened; the second is the name under which the messages
  // quote it.
  const formats::RevisionSala r = formats::RevisaSala(ruta, "rooms\\R.map");
  std::vector<std::pair<int, std::string>> fallos;
  for (const formats::Fallo& f : r.fallos) fallos.emplace_back(f.linea, f.que + ": " + f.texto);
  // A fault carries the line of the field at fault, not of its record: the record at 8 has its
  // position on 9, the one at 16 its size on 18. Both halves of a field are reported, and reading
  // goes on after a fault. Comparing whole lists also fixes the order and rules out extra faults.
  const std::vector<std::pair<int, std::string>> esperados = {
      {9, "zone position: 'abc' is not a valid integer value"},
      {9, "zone position: '0x1' is not a valid integer value"},
      {12, "zone command: Empty zone command in line 12 of rooms\\R.map"},
      {18, "zone size: '02' is not a valid integer value"},
      {18, "zone size: '' is not a valid integer value"},
  };
  EXPECT_EQ(fallos, esperados);
  // Every record is kept, in file order, so that zone letters still count as written.
  ASSERT_EQ(r.zonas.size(), 5u);
  // A zone with any fault is marked as not complete but keeps its place in the list.
  EXPECT_TRUE(r.zonas[0].completa);
  EXPECT_FALSE(r.zonas[1].completa);
  EXPECT_FALSE(r.zonas[2].completa);
  EXPECT_FALSE(r.zonas[3].completa);
  EXPECT_TRUE(r.zonas[4].completa);
  // The leading "@" is taken off the command and kept as marcada. The line is 4 + 4 * 4 = 20,
  // unmoved by the faulty records before it.
  EXPECT_EQ(r.zonas[4].orden, "V:clip");
  EXPECT_TRUE(r.zonas[4].marcada);
  EXPECT_EQ(r.zonas[4].linea, 20);
  EXPECT_EQ(r.botones, "0---");
  EXPECT_EQ(r.titulo, "Room");
}

TEST(FormatsSala, FindsLineFeedsWithoutCarriageReturns) {
  TempDir dir;
  const std::string ruta =
      dir.Write("R.map", "\"Room\"\r\n-\n----\r\nN\r\n010 010\r\n020 020\nNULL\r\n");
  const formats::RevisionSala r = formats::RevisaSala(ruta, "rooms\\R.map");
  EXPECT_EQ(r.saltos_sin_retorno, (std::vector<int>{2, 5}));
  // The program reads "-\n----" as the catalogue line.
  EXPECT_EQ(r.catalogo, "-\n----");
}

TEST(FormatsSala, WrittenFilesReadBack) {
  TempDir dir;
  const std::vector<formats::ZonaEscrita> zonas = {{"O:door:INSIDE", false, 10, 20, 100, 50, "In"},
                                                   {"S::A:M1", true, 0, 0, 5, 7, "NULL"}};
  // The written zones give a left, a top, a width and a height, while the reader gives two
  // corners, so this round trip also checks the conversion between them.
  const std::string ruta = dir.Write("R.map", formats::EscribeSala("Shop", "-", "1-0-", zonas));
  const formats::RevisionSala r = formats::RevisaSala(ruta, "rooms\\R.map");
  EXPECT_TRUE(r.fallos.empty());
  EXPECT_TRUE(r.saltos_sin_retorno.empty());
  EXPECT_EQ(r.titulo, "Shop");
  EXPECT_EQ(r.botones, "1-0-");
  ASSERT_EQ(r.zonas.size(), 2u);
  EXPECT_EQ(r.zonas[0].orden, "O:door:INSIDE");
  // The second corner is the last pixel inside the zone: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69.
  EXPECT_EQ(std::vector<int>({r.zonas[0].x1, r.zonas[0].y1, r.zonas[0].x2, r.zonas[0].y2}),
            std::vector<int>({10, 20, 109, 69}));
  // Three header lines and one record of four come before it: 3 + 4 + 1 = 8.
  EXPECT_EQ(r.zonas[1].linea, 8);
  EXPECT_TRUE(r.zonas[1].marcada);
}

// The differential property on a table of files; the fuzz target checks it on any bytes.
TEST(FormatsAcuerdo, ProgramAndValidatorAgreeOnRoomFiles) {
  // Files with faults belong here as much as good ones: what is compared is whether both readers
  // come to the same result, not whether the file is valid. Cases that depend on the line ends or
  // on a missing last one are written raw, since Sala() ends its lines with CR LF.
  const std::pair<const char*, std::string> casos[] = {
      {"good", Sala({"N", "010 010", "020 020", "NULL"})},
      {"no zones", Sala({})},
      {"empty file", ""},
      {"bad position", Sala({"N", "1x0 010", "020 020", "NULL"})},
      {"bad y only", Sala({"N", "010 $1F", "020 020", "NULL"})},
      {"two faults", Sala({"N", "abc 010", "020 020", "NULL", "", "010 010", "020 020", "NULL"})},
      {"empty command", Sala({"@", "010 010", "020 020", "NULL"})},
      {"trailing blank line", Sala({"N", "010 010", "020 020", "NULL", ""})},
      {"short record at the end", Sala({"N", "010 010"})},
      {"ctrl-z after the last record", Sala({"N", "010 010", "020 020", "NULL"}) + "\x1a junk"},
      {"line feeds alone", "\"Room\"\n-\n----\nN\n010 010\n020 020\nNULL\n"},
      {"no line end at the end", "\"R\"\r\n-\r\n----\r\nN\r\n010 010\r\n020 020\r\nNULL"},
  };
  TempDir dir;
  for (const auto& [nombre, bytes] : casos) {
    SCOPED_TRACE(nombre);
    const std::string ruta = dir.Write("R.map", bytes);
    // An empty string means that the two readings agree; anything else is shown in the failure
    // beside the case's name.
    EXPECT_EQ(acuerdo::Sala(ruta, "rooms\\R.map"), "");
  }
}

// Here too agreement is the only demand, so a line that is rejected must be rejected by both
// readings. Bad lines stand before good ones in some cases, which shows whether the readers also
// agree on what follows a fault.
TEST(FormatsAcuerdo, ProgramAndValidatorAgreeOnCatalogueIndexes) {
  const std::pair<const char*, std::string> casos[] = {
      {"good", "k;n;d;5;\r\nk2;n;d;$1F;a;b\r\n"},
      {"blank lines", "\r\n  \r\nk;n;d;5;\r\n"},
      {"bad number", "k;n;d;x;\r\nk;n;d;5;\r\n"},
      {"two bad lines", "k;n;d;5;\r\nk;n;d\r\nk;n;d;5 ;\r\n"},
      {"quoted", "\"k;n;d;5;\"\r\n\"k;n;d;6\r\n"},
  };
  TempDir dir;
  for (const auto& [nombre, bytes] : casos) {
    SCOPED_TRACE(nombre);
    const std::string ruta = dir.Write("base.dat", bytes);
    // The same file name is written again for each case, so the comparison must come before the
    // next write.
    EXPECT_EQ(acuerdo::Base(ruta), "");
  }
}

TEST(FormatsBase, ReportsEveryBadLine) {
  TempDir dir;
  const formats::RevisionBase r =
      formats::RevisaBase(dir.Write("base.dat", "a;n;d;1;\r\nb;n;d;x;\r\nc;n;d;3;\r\nd;n;d\r\n"));
  ASSERT_EQ(r.fallos.size(), 2u);
  EXPECT_EQ(r.fallos[0].linea, 2);
  EXPECT_EQ(r.fallos[0].texto, "'x' is not a valid integer value");
  EXPECT_EQ(r.fallos[1].linea, 4);
  // A line that ends before its number reads the missing field as an empty text, and the message
  // quotes it as ''.
  EXPECT_EQ(r.fallos[1].texto, "'' is not a valid integer value");
  ASSERT_EQ(r.entradas.size(), 2u);
  EXPECT_EQ(r.entradas[1].clave, "c");
  EXPECT_EQ(r.entradas[1].linea, 3);
}

}  // namespace
