// Saved selections: GAME\SELECT.DAT and GAME\NAME.DAT read at start and replaced on save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/guarda_urgente.h"
#include "app/sesion.h"
#include "platform/base/error_output.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

using Tienda = fixture::Harness;

std::string Enteros(std::initializer_list<std::int32_t> valores) {
  std::string s;
  for (std::int32_t v : valores) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  return s;
}

struct Valores {
  std::int32_t barco, tabla, doble, triple, juego;
  std::string nombre;
  bool operator==(const Valores&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Valores& v) {
  return o << v.barco << " " << v.tabla << " " << v.doble << " " << v.triple << " " << v.juego
           << " '" << v.nombre << "'";
}

Valores Leidos(Tienda& t) {
  return {t.Screen().BarcoElegido, t.Screen().TablaElegida, t.Menu().OpcionDoble,
          t.Menu().OpcionTriple,   t.Menu().JuegoElegido,   t.Menu().NombreJugador};
}

TEST(Recupera, ReadsWhatTheFilesHoldAndKeepsDefaultsForTheRest) {
  struct Caso {
    const char* nombre_caso;
    bool carpeta;
    std::optional<std::string> select, name;
    Valores esperado;
  };
  const Caso casos[] = {
      {"no GAME folder", false, {}, {}, {0, 0, 0, 0, 10, "PLAYER1"}},
      {"no files", true, {}, {}, {0, 0, 0, 0, 10, "PLAYER1"}},
      {"whole files",
       true,
       Enteros({3, 5, 1, 2, 30}),
       std::string("ACE\0", 4),
       {2, 4, 1, 2, 30, "ACE"}},
      {"8 bytes", true, Enteros({3, 5}), {}, {2, 4, 0, 0, 10, "PLAYER1"}},
      {"a record and a half", true, Enteros({3, 5}).substr(0, 6), {}, {2, 0, 0, 0, 10, "PLAYER1"}},
      {"first record 0, odd values",
       true,
       Enteros({0, -7, 5, 7, -1}),
       {},
       {-1, -8, 5, 7, -1, "PLAYER1"}},
      {"longer file", true, Enteros({1, 1, 0, 0, 40, 99}), {}, {0, 0, 0, 0, 40, "PLAYER1"}},
      {"empty name file", true, {}, std::string(), {0, 0, 0, 0, 10, ""}},
      {"no 0 byte", true, {}, std::string("NO ZERO\xD1"), {0, 0, 0, 0, 10, "NO ZERO\xD1"}},
      {"bytes after the 0", true, {}, std::string("AB\0CD", 5), {0, 0, 0, 0, 10, "AB"}},
  };
  for (const Caso& c : casos) {
    Tienda t;
    if (!c.carpeta) t.store.Remove("GAME");
    if (c.select) t.store.WriteText("GAME/SELECT.DAT", *c.select);
    if (c.name) t.store.WriteText("GAME/NAME.DAT", *c.name);
    t.Start();
    t.Menu().Edit1.SetText("before");
    t.Screen().Recupera();
    EXPECT_EQ(Leidos(t), c.esperado) << c.nombre_caso;
    EXPECT_EQ(t.Menu().Edit1.Text(), c.esperado.nombre) << c.nombre_caso;
    // The marks are drawn for the values read (the game column only for 10..40).
    const bool marca = c.esperado.juego == 10 || c.esperado.juego == 40;
    if (marca) {
      const int y = c.esperado.juego == 10 ? 184 : 240;
      const int x = c.esperado.juego == 10 ? 206 : 211;
      EXPECT_EQ(t.Menu().GetCanvas().Pixel(x + 7, y + 6), platform::Rgb(250, 200, 0))
          << c.nombre_caso;
    }
  }
}

TEST(Guarda, WritesBothFilesWholeInTheirFormat) {
  struct Caso {
    Valores valores;
    std::string select, name;
    std::string nombre_despues;
  };
  const Caso casos[] = {
      {{2, -1, 5, 7, 0, "ACE"}, Enteros({3, 0, 5, 7, 0}), std::string("ACE\0", 4), "ACE"},
      {{0, 9, 1, 2, 40, ""}, Enteros({1, 10, 1, 2, 40}), std::string("PLAYER\0", 7), "PLAYER"},
      {{-48, 0, 0, 0, -1,
        "\xD1"
        "ANDU"},
       Enteros({-47, 1, 0, 0, -1}),
       std::string("\xD1"
                   "ANDU\0",
                   6),
       "\xD1"
       "ANDU"},
  };
  for (const Caso& c : casos) {
    Tienda t;
    t.store.WriteText("GAME/SELECT.DAT", std::string(40, 'x'));  // longer: replaced whole
    t.Start();
    t.Screen().BarcoElegido = c.valores.barco;
    t.Screen().TablaElegida = c.valores.tabla;
    t.Menu().OpcionDoble = c.valores.doble;
    t.Menu().OpcionTriple = c.valores.triple;
    t.Menu().JuegoElegido = c.valores.juego;
    t.Menu().NombreJugador = c.valores.nombre;
    t.Screen().Guarda();
    EXPECT_EQ(t.store.ReadBytes("GAME/SELECT.DAT"), c.select);
    EXPECT_EQ(t.store.ReadBytes("GAME/NAME.DAT"), c.name);
    EXPECT_EQ(t.Menu().NombreJugador, c.nombre_despues);
    // Nothing else is left in the folder.
    int ficheros = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.store.Path("GAME")))
      ++ficheros;
    EXPECT_EQ(ficheros, 2);
  }
}

TEST(Guarda, WhatIsSavedIsReadBackTheSame) {
  Tienda t;
  t.Start();
  t.Screen().BarcoElegido = 1;
  t.Screen().TablaElegida = 7;
  t.Menu().OpcionDoble = 1;
  t.Menu().OpcionTriple = 2;
  t.Menu().JuegoElegido = 30;
  t.Menu().NombreJugador = "ZED";
  t.Screen().Guarda();

  t.Screen().BarcoElegido = t.Screen().TablaElegida = 0;
  t.Screen().Recupera();
  EXPECT_EQ(Leidos(t), (Valores{1, 7, 1, 2, 30, "ZED"}));
}

TEST(Guarda, WithoutTheGameFolderWritesNothingAndCreatesNoFolder) {
  Tienda t;
  t.store.Remove("GAME");
  t.Start();
  t.Menu().NombreJugador = "";
  t.Screen().Guarda();
  EXPECT_FALSE(t.store.Exists("GAME"));
  // The name file could not be created, so the empty name was not replaced either.
  EXPECT_EQ(t.Menu().NombreJugador, "");
}

// Restores a resource limit and the handling of SIGXFSZ when it goes away.
class LimiteDeFichero {
 public:
  explicit LimiteDeFichero(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    anterior_ = signal(SIGXFSZ, SIG_IGN);
    rlimit r = antes_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~LimiteDeFichero() {
    setrlimit(RLIMIT_FSIZE, &antes_);
    signal(SIGXFSZ, anterior_);
  }

 private:
  rlimit antes_{};
  sighandler_t anterior_;
};

TEST(Guarda, AFailedWriteKeepsTheOldFileWholeAndTheOtherFileIsStillWritten) {
  Tienda t;
  const std::string viejo = Enteros({2, 3, 1, 1, 20});
  t.store.WriteText("GAME/SELECT.DAT", viejo);
  t.store.WriteText("GAME/NAME.DAT", std::string("OLD\0", 4));
  t.Start();
  t.Screen().BarcoElegido = 4;
  t.Menu().JuegoElegido = 40;
  t.Menu().NombreJugador = "NEW";
  {
    // Files may not grow beyond 10 bytes: the 20-byte selection file cannot be written, the
    // 4-byte name file can.
    LimiteDeFichero limite(10);
    t.Screen().Guarda();
  }
  EXPECT_EQ(t.store.ReadBytes("GAME/SELECT.DAT"), viejo);
  EXPECT_EQ(t.store.ReadBytes("GAME/NAME.DAT"), std::string("NEW\0", 4));
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.store.Path("GAME")))
    ++ficheros;
  EXPECT_EQ(ficheros, 2);
}

// Runs f in a child process as an unprivileged user (write protection does not hold for the
// superuser) and returns its result as the child's exit status.
int ComoUsuario(const std::function<int()>& f) {
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(200);
    _exit(f());
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 201;
}

TEST(Recupera, AWriteProtectedFileIsNotRead) {
  struct Caso {
    mode_t modo;
    int barco_esperado;  // + 10, as the child's exit status
    const char* nombre_esperado;
  };
  for (const Caso& c : {Caso{0666, 2 + 10, "ACE"}, Caso{0444, 0 + 10, "PLAYER1"}}) {
    Tienda t;
    t.store.WriteText("GAME/SELECT.DAT", Enteros({3, 5, 1, 1, 20}));
    t.store.WriteText("GAME/NAME.DAT", std::string("ACE\0", 4));
    chmod(t.store.Root().c_str(), 0755);
    chmod(t.store.Path("GAME").c_str(), 0777);
    chmod(t.store.Path("GAME/SELECT.DAT").c_str(), c.modo);
    chmod(t.store.Path("GAME/NAME.DAT").c_str(), c.modo);
    t.Start();
    const int estado = ComoUsuario([&] {
      t.Screen().Recupera();
      if (t.Menu().NombreJugador != c.nombre_esperado) return 100;
      return t.Screen().BarcoElegido + 10;
    });
    EXPECT_EQ(estado, c.barco_esperado) << std::oct << c.modo;
  }
}

TEST(Guarda, AWriteProtectedFileIsLeftAsItIs) {
  Tienda t;
  const std::string viejo = Enteros({2, 3, 1, 1, 20});
  t.store.WriteText("GAME/SELECT.DAT", viejo);
  chmod(t.store.Root().c_str(), 0755);
  chmod(t.store.Path("GAME").c_str(), 0777);
  chmod(t.store.Path("GAME/SELECT.DAT").c_str(), 0444);
  t.Start();
  const int estado = ComoUsuario([&] {
    t.Screen().BarcoElegido = 6;
    t.Menu().NombreJugador = "KID";
    t.Screen().Guarda();
    return 0;
  });
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(t.store.ReadBytes("GAME/SELECT.DAT"), viejo);
  EXPECT_EQ(t.store.ReadBytes("GAME/NAME.DAT"), std::string("KID\0", 4));
}

}  // namespace

namespace {

TEST(Guarda, AGameFolderCopiedInOtherLetterCaseIsFoundForReadingAndWriting) {
  fixture::Harness t;
  t.store.Remove("GAME");
  t.store.WriteText("game/select.dat", Enteros({3, 5, 1, 1, 20}));
  t.store.WriteText("game/name.dat", std::string("LOW\0", 4));
  t.Start();
  t.Screen().Recupera();
  EXPECT_EQ(t.Screen().BarcoElegido, 2);
  EXPECT_EQ(t.Menu().NombreJugador, "LOW");
  t.Menu().JuegoElegido = 40;
  t.Screen().Guarda();
  EXPECT_EQ(t.store.ReadBytes("game/select.dat"), Enteros({3, 5, 1, 1, 40}));
  EXPECT_FALSE(t.store.Exists("GAME"));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

mode_t Modo(const std::string& ruta) {
  struct stat st {};
  EXPECT_EQ(::stat(ruta.c_str(), &st), 0) << ruta;
  return st.st_mode & 07777;
}

// A game installed with its saves elsewhere: both files are links. They are read through the
// links, and saving replaces the targets in their own folder and keeps the links.
TEST(Guarda, WritesThroughSymbolicLinksAndKeepsThem) {
  Tienda t;
  const std::string select = t.store.Path("saves/SELECT.DAT");
  const std::string name = t.store.Path("saves/NAME.DAT");
  t.store.WriteText("saves/SELECT.DAT", Enteros({3, 5, 1, 1, 20}));
  t.store.WriteText("saves/NAME.DAT", std::string("ACE\0", 4));
  ::chmod(select.c_str(), 0666);  // too loose: the saved file is not writable by everyone
  ::chmod(name.c_str(), 0640);
  fs::create_symlink("../saves/SELECT.DAT", t.store.Path("GAME/SELECT.DAT"));
  fs::create_symlink(name, t.store.Path("GAME/NAME.DAT"));
  t.Start();
  t.Screen().Recupera();
  EXPECT_EQ(Leidos(t), (Valores{2, 4, 1, 1, 20, "ACE"}));
  t.Menu().JuegoElegido = 40;
  t.Menu().NombreJugador = "NEW";
  t.Screen().Guarda();
  EXPECT_TRUE(fs::is_symlink(t.store.Path("GAME/SELECT.DAT")));
  EXPECT_TRUE(fs::is_symlink(t.store.Path("GAME/NAME.DAT")));
  EXPECT_EQ(t.store.ReadBytes("saves/SELECT.DAT"), Enteros({3, 5, 1, 1, 40}));
  EXPECT_EQ(t.store.ReadBytes("saves/NAME.DAT"), std::string("NEW\0", 4));
  EXPECT_EQ(Modo(select), 0664u);
  EXPECT_EQ(Modo(name), 0640u);
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.store.Path("saves"))) ++ficheros;
  EXPECT_EQ(ficheros, 2);
}

// The GAME folder is write-protected but the files in it are not: they are overwritten in
// place. As root every folder is writable, so the save runs in a child that has become the
// user "nobody" (see support/unprivileged.h).
TEST(Guarda, WritesInPlaceWhenTheGameFolderIsLocked) {
  Tienda t;
  t.store.WriteText("GAME/SELECT.DAT", Enteros({3, 5, 1, 1, 20}));
  t.store.WriteText("GAME/NAME.DAT", std::string("A LONGER OLD NAME\0", 18));
  ::chmod(t.store.Root().c_str(), 0755);
  for (const char* f : {"GAME/SELECT.DAT", "GAME/NAME.DAT"}) {
    ::chmod(t.store.Path(f).c_str(), 0644);
    testing_support::GiveToUnprivileged(t.store.Path(f));
  }
  ::chmod(t.store.Path("GAME").c_str(), 0555);
  ASSERT_TRUE(testing_support::UnprivilegedCannotWriteIn(t.store.Path("GAME")));
  t.Start();
  EXPECT_TRUE(testing_support::RunUnprivileged([&] {
    t.Screen().Recupera();
    t.Screen().BarcoElegido = 6;
    t.Menu().NombreJugador = "KID";
    t.Screen().Guarda();
    return true;
  }));
  ::chmod(t.store.Path("GAME").c_str(), 0755);
  EXPECT_EQ(t.store.ReadBytes("GAME/SELECT.DAT"), Enteros({7, 5, 1, 1, 20}));
  EXPECT_EQ(t.store.ReadBytes("GAME/NAME.DAT"), std::string("KID\0", 4));
}

// A store the player cannot write to (installed read-only, or on a read-only disc): the old
// files stay, and standard error says once per file and run that the choices and the name are
// not saved. With no GAME folder there is nothing to save to, and nothing is said.
TEST(Guarda, ASaveThatCannotBeWrittenIsSaidOncePerFile) {
  struct Caso {
    const char* nombre_caso;
    bool carpeta;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {"read-only GAME folder and files",
       true,
       {"SELECT.DAT (the choices are not saved)", "NAME.DAT (the player's name is not saved)"}},
      {"no GAME folder", false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre_caso);
    Tienda t;
    testing_support::TempDir fuera;
    const std::string errores = fuera.Write("stderr.txt", "");
    ::chmod(fuera.Path().c_str(), 0755);
    ::chmod(errores.c_str(), 0666);
    testing_support::GiveToUnprivileged(errores);
    ::chmod(t.store.Root().c_str(), 0755);
    if (c.carpeta) {
      t.store.WriteText("GAME/SELECT.DAT", Enteros({3, 5, 1, 1, 20}));
      t.store.WriteText("GAME/NAME.DAT", std::string("ACE\0", 4));
      for (const char* f : {"GAME/SELECT.DAT", "GAME/NAME.DAT"})
        ::chmod(t.store.Path(f).c_str(), 0444);
      ::chmod(t.store.Path("GAME").c_str(), 0555);
      ASSERT_TRUE(testing_support::UnprivilegedCannotWriteIn(t.store.Path("GAME")));
    } else {
      t.store.Remove("GAME");
    }
    t.Start();
    EXPECT_TRUE(testing_support::RunUnprivileged([&] {
      brindock::OlvidaAvisosDeEnlaces();
      const int antes = ::dup(STDERR_FILENO);
      const int fd = ::open(errores.c_str(), O_WRONLY | O_TRUNC);
      if (antes < 0 || fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) return false;
      // Lines counted as dropped on the suite's own standard error are not this file's.
      platform::ResetErrorOutput();
      t.Screen().BarcoElegido = 6;
      t.Menu().NombreJugador = "KID";
      t.Screen().Guarda();
      t.Screen().Guarda();
      ::dup2(antes, STDERR_FILENO);
      ::close(antes);
      ::close(fd);
      return true;
    }));
    brindock::OlvidaAvisosDeEnlaces();
    std::string esperado;
    for (const std::string& l : c.lineas)
      esperado += "brindock: Cannot create file " + t.store.Path("GAME/") + l + "\n";
    EXPECT_EQ(testing_support::ReadFile(errores), esperado);
    if (c.carpeta) {
      ::chmod(t.store.Path("GAME").c_str(), 0755);
      EXPECT_EQ(t.store.ReadBytes("GAME/SELECT.DAT"), Enteros({3, 5, 1, 1, 20}));
      EXPECT_EQ(t.store.ReadBytes("GAME/NAME.DAT"), std::string("ACE\0", 4));
    }
  }
}

// A FIFO would block the start before any window shows, and a link to /dev/zero would be read
// without end: such files count as missing, and saving leaves them as they are.
TEST(Recupera, SpecialFilesCountAsMissingAndAreNotReplaced) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    Tienda t;
    for (const char* f : {"GAME/SELECT.DAT", "GAME/NAME.DAT"}) {
      if (fifo) {
        ASSERT_EQ(::mkfifo(t.store.Path(f).c_str(), 0666), 0);
      } else {
        fs::create_symlink("/dev/zero", t.store.Path(f));
      }
    }
    t.Start();
    t.Screen().Recupera();
    EXPECT_EQ(Leidos(t), (Valores{0, 0, 0, 0, 10, "PLAYER1"}));
    t.Screen().BarcoElegido = 3;
    t.Screen().Guarda();
    for (const char* f : {"GAME/SELECT.DAT", "GAME/NAME.DAT"}) {
      EXPECT_EQ(fifo ? fs::is_fifo(t.store.Path(f)) : fs::is_symlink(t.store.Path(f)), true) << f;
    }
  }
}

// A huge name file without its 0 byte is read whole, as the name; one with an early 0 byte is
// read only up to it.
TEST(Recupera, ALongNameFileIsReadUpToItsZeroByte) {
  Tienda t;
  const std::string largo(300000, 'N');
  t.store.WriteText("GAME/NAME.DAT", largo);
  t.Start();
  t.Screen().Recupera();
  EXPECT_EQ(t.Menu().NombreJugador, largo);
  t.store.WriteText("GAME/NAME.DAT", "SHORT" + std::string(1, '\0') + largo);
  t.Screen().Recupera();
  EXPECT_EQ(t.Menu().NombreJugador, "SHORT");
}

}  // namespace

namespace {

// The hostile store: both files are links to files of the player's outside the store. Starting
// the store, saving twice and the emergency save change neither the files nor the links, and
// standard error says so once per file. Run in a child, whose standard error is a file and
// whose "once" starts afresh.
TEST(Guarda, NeverWritesThroughALinkOutOfTheStore) {
  testing_support::TempDir fuera;
  // A name with a terminal control sequence in it: it is shown escaped.
  const std::string notas = fuera.Write("home/notes\x1b[2J.txt", std::string(1050, 'n'));
  const std::string perfil = fuera.Write("home/.profile", "PATH=/bin\n");
  Tienda t;
  std::filesystem::create_symlink(notas, t.store.Path("GAME/SELECT.DAT"));
  // Relative, climbing out of the store.
  std::filesystem::create_symlink(std::filesystem::relative(perfil, t.store.Path("GAME")),
                                  t.store.Path("GAME/NAME.DAT"));
  const std::string errores = fuera / "stderr.txt";
  const pid_t hijo = fork();
  if (hijo == 0) {
    brindock::OlvidaAvisosDeEnlaces();
    const int fd = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(100);
    // Lines counted as dropped on the suite's own standard error are not this file's.
    platform::ResetErrorOutput();
    t.Start();
    t.Screen().Recupera();  // reading through the links is harmless
    if (t.Menu().NombreJugador != "PATH=/bin\n") _exit(101);
    t.Menu().NombreJugador = "ACE";
    t.Screen().BarcoElegido = 3;
    t.Screen().Guarda();
    t.Screen().Guarda();
    std::string nombre = "ACE";
    brindock::EscribeSelecciones(t.App().ExeFolder(), {1, 2, 0, 0, 10}, nombre);
    _exit(0);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  EXPECT_EQ(testing_support::ReadFile(notas), std::string(1050, 'n'));
  EXPECT_EQ(testing_support::ReadFile(perfil), "PATH=/bin\n");
  EXPECT_EQ(std::filesystem::read_symlink(t.store.Path("GAME/SELECT.DAT")), notas);
  EXPECT_TRUE(std::filesystem::is_symlink(t.store.Path("GAME/NAME.DAT")));
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.store.Path("GAME")))
    ++ficheros;
  EXPECT_EQ(ficheros, 2);  // no temporary file either
  const std::string texto = testing_support::ReadFile(errores);
  const auto veces = [&](const std::string& que) {
    int n = 0;
    for (size_t at = texto.find(que); at != std::string::npos; at = texto.find(que, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(veces("brindock: "), 2) << texto;
  EXPECT_EQ(veces("SELECT.DAT leads to " + fuera / "home/notes\\x1B[2J.txt" + ", outside"), 1)
      << texto;
  EXPECT_EQ(texto.find('\x1b'), std::string::npos);
  EXPECT_EQ(veces("NAME.DAT leads to " + perfil + ", outside"), 1) << texto;
}

TEST(Guarda, WritesThroughALinkThatStaysInTheStore) {
  Tienda t;
  t.store.WriteText("saves/SELECT.DAT", "old");
  std::filesystem::create_symlink("../saves/SELECT.DAT", t.store.Path("GAME/SELECT.DAT"));
  t.Start();
  t.Screen().BarcoElegido = 1;
  t.Screen().Guarda();
  const std::string guardado = testing_support::ReadFile(t.store.Path("saves/SELECT.DAT"));
  ASSERT_EQ(guardado.size(), 20u);
  EXPECT_EQ(guardado.substr(0, 4), Enteros({2}));
  EXPECT_TRUE(std::filesystem::is_symlink(t.store.Path("GAME/SELECT.DAT")));
}

}  // namespace
