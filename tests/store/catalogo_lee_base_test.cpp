// The catalogue index reader: line rules, field splitting, number conversion and errors.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "support/harness.h"

namespace {

using brindock::TPantalla;

// Writes index text to a catalogue's base.dat, lets TPantalla::LeeBase read it, and checks the
// entries left in Articulos and the error raised, if any. LeeEn turns a platform::Error into a
// value, and CompruebaEntradas compares the list with the expected entries. LeeBase adds to the
// list without clearing it, so a test that reads repeatedly on one screen has to clear Articulos
// in between. Entries read before a faulty line stay in the list.
struct Entrada {
  std::string clave, nombre, descripcion;
  int numero;
  std::string resto;
};

struct Fallo {
  std::string clase, mensaje;
};

// The entries and the error are independent: a case that fails still lists what was read before
// the faulty line.
struct Caso {
  const char* nombre;
  std::string contenido;
  std::vector<Entrada> entradas;
  std::optional<Fallo> fallo;
};

// Returns nothing when the read succeeds. Exceptions not derived from platform::Error pass through
// and fail the calling test.
std::optional<Fallo> LeeEn(TPantalla& p) {
  try {
    p.LeeBase();
  } catch (const platform::Error& e) {
    return Fallo{e.ClassName(), e.Message()};
  }
  return std::nullopt;
}

void CompruebaEntradas(const TPantalla& p, const std::vector<Entrada>& esperadas) {
  // The count is checked first because the loop indexes the expected entries by the list's
  // positions. A failed ASSERT leaves only this helper; the caller carries on.
  ASSERT_EQ(p.Articulos.Count(), static_cast<int>(esperadas.size()));
  for (int i = 0; i < p.Articulos.Count(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const Entrada& e = esperadas[static_cast<size_t>(i)];
    // The key is the list's string and the other four fields are in the object at the same index,
    // so both must stay paired.
    const brindock::TRegistro* r = p.Articulos.Objects(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(p.Articulos.Strings(i), e.clave);
    EXPECT_EQ(r->Nombre, e.nombre);
    EXPECT_EQ(r->Descripcion, e.descripcion);
    EXPECT_EQ(r->Numero, e.numero);
    EXPECT_EQ(r->Resto, e.resto);
  }
}

TEST(CatalogoLeeBase, LinesFieldsAndErrors) {
  // The first four semicolons end the key, name, description and number; all that follows is the
  // rest, so "b;B;db;2;r;s" ends in "r;s". A number needs its own closing semicolon: in "k;n;d;5"
  // the 5 is not taken and the empty text fails to convert. Leading spaces in a number are
  // accepted, trailing ones are not. A line that starts with a quote loses its first and last
  // characters, whatever the last one is.
  const std::vector<Caso> casos = {
      {"five fields",
       "k1;Red Kayak;Fast and light;5;x\r\n",
       {{"k1", "Red Kayak", "Fast and light", 5, "x"}},
       {}},
      {"display order, empty and split rest",
       "a;A;da;1;\r\nb;B;db;2;r;s\r\n",
       {{"a", "A", "da", 1, ""}, {"b", "B", "db", 2, "r;s"}},
       {}},
      {"line wholly in quotes", "\"q;Q;dq;3;z\"\r\n", {{"q", "Q", "dq", 3, "z"}}, {}},
      {"leading quote loses the last character",
       "\"q;Q;dq;3;zy\r\n",
       {{"q", "Q", "dq", 3, "z"}},
       {}},
      {"spaces and inner quotes are kept",
       "k ; \"N\" ;d d;  7;r \r\n",
       {{"k ", " \"N\" ", "d d", 7, "r "}},
       {}},
      {"hexadecimal and signed numbers",
       "h;H;d;$1F;\r\nm;M;d;-4;\r\n",
       {{"h", "H", "d", 31, ""}, {"m", "M", "d", -4, ""}},
       {}},
      {"Windows-1252 bytes unchanged",
       "k;Se\xf1or;\xe9t\xe9;1;\r\n",
       {{"k", "Se\xf1or", "\xe9t\xe9", 1, ""}},
       {}},
      {"duplicate keys are two items",
       "k;A;d;1;\r\nk;B;d;2;\r\n",
       {{"k", "A", "d", 1, ""}, {"k", "B", "d", 2, ""}},
       {}},
      {"no line end after the last line", "a;A;d;1;r", {{"a", "A", "d", 1, "r"}}, {}},
      {"a line feed alone does not end a line",
       "a;A;d;1;r\nb;B;d;2;\r\n",
       {{"a", "A", "d", 1, "r\nb;B;d;2;"}},
       {}},
      {"Ctrl+Z ends the file",
       std::string("a;A;d;1;\r\n\x1a") + "b;B;d;2;\r\n",
       {{"a", "A", "d", 1, ""}},
       {}},
      {"blank lines are skipped",
       "\r\na;A;d;1;\r\n\r\n   \r\nb;B;d;2;\r\n\r\n",
       {{"a", "A", "d", 1, ""}, {"b", "B", "d", 2, ""}},
       {}},
      {"empty file", "", {}, {}},
      {"trailing space in the number",
       "a;A;d;1;\r\nb;B;d;2 ;\r\nc;C;d;3;\r\n",
       {{"a", "A", "d", 1, ""}},
       Fallo{"EConvertError", "'2 ' is not a valid integer value"}},
      {"three separators: the fourth field is empty",
       "a;A;d;1;\r\nk;n;d;5\r\nc;C;d;3;\r\n",
       {{"a", "A", "d", 1, ""}},
       Fallo{"EConvertError", "'' is not a valid integer value"}},
      {"two separators",
       "k;n;d\r\n",
       {},
       Fallo{"EConvertError", "'' is not a valid integer value"}},
      {"a word for a number",
       "a;A;d;1;\r\nb;B;d;x;\r\n",
       {{"a", "A", "d", 1, ""}},
       Fallo{"EConvertError", "'x' is not a valid integer value"}},
      {"a quoted empty line is an entry, and fails",
       "\"\"\r\n",
       {},
       Fallo{"EConvertError", "'' is not a valid integer value"}},
  };

  // One harness serves all the cases; each overwrites the same index file before reading.
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    e.store.WriteText("database/Boats/base.dat", c.contenido);
    // Without this, the entries of the previous case would still be in the list, as LeeBase
    // appends.
    p.Articulos.Clear();
    const std::optional<Fallo> fallo = LeeEn(p);
    // This must stop the test on a mismatch, because the block below dereferences both optionals.
    ASSERT_EQ(fallo.has_value(), c.fallo.has_value());
    if (fallo) {
      EXPECT_EQ(fallo->clase, c.fallo->clase);
      EXPECT_EQ(fallo->mensaje, c.fallo->mensaje);
    }
    // Also runs after an expected error, which shows that reading stopped at the faulty line and
    // kept the earlier entries.
    CompruebaEntradas(p, c.entradas);
  }
}

TEST(CatalogoLeeBase, AppendsToWhatIsThere) {
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  e.store.WriteText("database/Boats/base.dat", "b;B;d;2;\r\n");
  // The record holds name, description, number and rest; the key "a" is passed separately. The
  // entry already there must come first and stay unchanged after the read.
  p.Articulos.Add("a", std::make_unique<brindock::TRegistro>(brindock::TRegistro{"A", "d", 1, ""}));
  ASSERT_EQ(LeeEn(p), std::nullopt);
  CompruebaEntradas(p, {{"a", "A", "d", 1, ""}, {"b", "B", "d", 2, ""}});
}

TEST(CatalogoLeeBase, MissingIndexIsFileNotFound) {
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  p.CarpetaCatalogo = "database\\Canoes\\";  // a folder with no base.dat
  // The folder itself exists, so the error comes from the missing index file and not from a
  // missing folder.
  e.store.MakeDir("database/Canoes");
  const std::optional<Fallo> fallo = LeeEn(p);
  ASSERT_TRUE(fallo.has_value());
  EXPECT_EQ(fallo->clase, "EInOutError");
  EXPECT_EQ(fallo->mensaje, "File not found");
  EXPECT_EQ(p.Articulos.Count(), 0);
}

// The folder is matched without regard to case, as on the disc the data came from.
TEST(CatalogoLeeBase, FolderFoundWhateverItsCase) {
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  e.store.WriteText("database/Boats/base.dat", "a;A;d;1;\r\n");
  // The file was written under database/Boats, so this spelling matches it only when case is
  // ignored in both folder names.
  p.CarpetaCatalogo = "DATABASE\\BOATS\\";
  ASSERT_EQ(LeeEn(p), std::nullopt);
  CompruebaEntradas(p, {{"a", "A", "d", 1, ""}});
}

// Any bytes at all give entries or one of the reader's errors, never a crash.
TEST(CatalogoLeeBase, ArbitraryBytesNeverCrash) {
  fixture::Harness e;
  e.OpenCatalogue("Boats");
  TPantalla& p = e.Screen();
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing input
  // comes back on the next run.
  std::mt19937 azar(20261215);
  // Mostly the characters the line, quote and number rules treat specially. The NUL is built with
  // an explicit length because the literal "\0" would convert to an empty string.
  const std::string piezas[] = {
      ";", "\"", "\r", "\n", "\r\n", "\x1a", "$", "-", " ", "7", "x", "\xff", std::string(1, '\0')};
  for (int n = 0; n < 300; ++n) {
    std::string bytes;
    const int largo = static_cast<int>(azar() % 40);
    for (int i = 0; i < largo; ++i) bytes += piezas[azar() % std::size(piezas)];
    e.store.WriteText("database/Boats/base.dat", bytes);
    p.Articulos.Clear();
    // Only a conversion error is accepted here; another exception, such as the one for a missing
    // file, leaves the test body and fails it.
    try {
      p.LeeBase();
    } catch (const platform::EConvertError&) {
    }
    // Checked after failed reads too: an entry added before the error must already have its
    // record.
    for (int i = 0; i < p.Articulos.Count(); ++i) ASSERT_NE(p.Articulos.Objects(i), nullptr);
  }
}

}  // namespace
