// The media module is found from where the program runs and is checked before it is used: a
// file that is not this program's module gives the clip error naming the file, never a crash.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/errors.h"
#include "platform/clips/clip_decoder.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

namespace {

using platform::ClipDecoder;

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(MediaModule, PlacesFollowTheProgramOrTheVariable) {
  {
    ScopedEnv env("BRINDOCK_MEDIA_MODULE", nullptr);
    const auto places = ClipDecoder::ModulePlaces();
    ASSERT_EQ(places.size(), 2u);
    // Beside the running program, then lib/brindock/ of the install it belongs to.
    EXPECT_NE(places[0].find("/tests/brindock_media.so"), std::string::npos) << places[0];
    EXPECT_NE(places[1].find("/tests/../lib/brindock/brindock_media.so"), std::string::npos)
        << places[1];
  }
  {
    ScopedEnv env("BRINDOCK_MEDIA_MODULE", "");  // empty counts as unset
    EXPECT_EQ(ClipDecoder::ModulePlaces().size(), 2u);
  }
  ScopedEnv env("BRINDOCK_MEDIA_MODULE", "/somewhere/else.so");
  EXPECT_EQ(ClipDecoder::ModulePlaces(), std::vector<std::string>{"/somewhere/else.so"});
}

TEST(MediaModule, TheBuiltModuleLoads) {
  EXPECT_NE(ClipDecoder::LoadModule(BRINDOCK_MEDIA_BUILT), nullptr);
}

TEST(MediaModule, ForeignFilesAreRefusedNamingTheFile) {
  // Kept loaded: each file after it is loaded as itself, not taken for the one loaded before.
  ASSERT_NE(ClipDecoder::LoadModule(BRINDOCK_MEDIA_BUILT), nullptr);
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"not an ELF file", dir.Write("brindock_media.so", "this is not a library\n"),
       "cannot be loaded"},
      {"missing", dir / "none/brindock_media.so", "cannot be loaded"},
      {"an empty file", dir.Write("empty/brindock_media.so", ""), "cannot be loaded"},
      {"a library without the stamp", FOREIGN_MEDIA_NO_STAMP, "no interface stamp"},
      {"another interface's module", FOREIGN_MEDIA_OTHER_STAMP, "interface stamp differs"},
      {"a stamped module without the opener", FOREIGN_MEDIA_NO_OPENER, "has no clip decoder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ClipDecoder::LoadModule(c.file);
      ADD_FAILURE() << "loaded";
    } catch (const platform::EMCIDeviceError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("the media module " + c.file + " "), std::string::npos) << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
  }
}

// The module as built, and the headers of it that a cut or a patch is placed by.
struct BuiltModule {
  std::string bytes = testing_support::ReadFile(BRINDOCK_MEDIA_BUILT);
  ElfW(Ehdr) Header() const {
    ElfW(Ehdr) h;
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
  }
  // Where the i-th program header is in the file.
  size_t ProgramHeaderAt(int i) const { return Header().e_phoff + i * sizeof(ElfW(Phdr)); }
  ElfW(Phdr) ProgramHeader(int i) const {
    ElfW(Phdr) p;
    std::memcpy(&p, bytes.data() + ProgramHeaderAt(i), sizeof p);
    return p;
  }
  // The end of what its loadable segments map from the file; its last loadable segment.
  size_t LoadedEnd() const { return LastLoad().p_offset + LastLoad().p_filesz; }
  int LastLoadIndex() const {
    int last = -1;
    for (int i = 0; i < Header().e_phnum; ++i)
      if (ProgramHeader(i).p_type == PT_LOAD) last = i;
    return last;
  }
  ElfW(Phdr) LastLoad() const { return ProgramHeader(LastLoadIndex()); }
  template <class T>
  std::string With(size_t at, T value) const {
    std::string copy = bytes;
    std::memcpy(copy.data() + at, &value, sizeof value);
    return copy;
  }
};

// What an interrupted copy, a file of another machine or a damaged one would be, and files of
// other kinds: each is refused with the clip error naming the file, before the loader maps
// anything (a segment mapped past the end of the file would kill the process at its first use).
TEST(MediaModule, FilesThatAreNotWholeModulesOfThisMachineAreRefusedBeforeLoading) {
  const BuiltModule built;
  ASSERT_GT(built.LoadedEnd(), 20'000u);
  const ElfW(Ehdr) h = built.Header();
  const size_t last_load = built.ProgramHeaderAt(built.LastLoadIndex());
  const std::uint16_t other_machine = h.e_machine == EM_S390 ? EM_X86_64 : EM_S390;
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"cut to 20,000 bytes", built.bytes.substr(0, 20'000), "cut short"},
      {"cut inside its ELF header", built.bytes.substr(0, sizeof h - 1), "not an ELF file"},
      {"cut after its ELF header", built.bytes.substr(0, sizeof h), "cut short"},
      {"cut inside its program header table", built.bytes.substr(0, built.ProgramHeaderAt(1) + 3),
       "cut short"},
      {"cut halfway through what it loads", built.bytes.substr(0, built.LoadedEnd() / 2),
       "cut short"},
      {"cut one byte short of what it loads", built.bytes.substr(0, built.LoadedEnd() - 1),
       "cut short"},
      {"a program header table past its end",
       built.With(offsetof(ElfW(Ehdr), e_phoff), ElfW(Off){built.bytes.size()}), "cut short"},
      {"a segment whose end overflows",
       built.With(last_load + offsetof(ElfW(Phdr), p_offset), ~ElfW(Off){0}), "cut short"},
      {"a segment longer than the file",
       built.With(last_load + offsetof(ElfW(Phdr), p_filesz), ElfW(Xword){built.bytes.size()}),
       "cut short"},
      {"another machine's", built.With(offsetof(ElfW(Ehdr), e_machine), other_machine),
       "built for another kind of machine"},
      {"another word size's",
       built.With(EI_CLASS, static_cast<unsigned char>(
                                h.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64)),
       "built for another kind of machine"},
      {"another byte order's",
       built.With(EI_DATA, static_cast<unsigned char>(
                               h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB)),
       "built for another kind of machine"},
      {"an object file", built.With(offsetof(ElfW(Ehdr), e_type), std::uint16_t{ET_REL}),
       "not a shared library"},
      {"program headers of another size",
       built.With(offsetof(ElfW(Ehdr), e_phentsize), std::uint16_t{sizeof(ElfW(Phdr)) + 8}),
       "malformed program header table"},
  };
  int n = 0;
  std::vector<std::pair<std::string, const char*>> files;
  for (const Case& c : cases)
    files.emplace_back(dir.Write(std::to_string(n++) + "/brindock_media.so", c.bytes), c.says);
  std::filesystem::create_directories(dir.Path() / "folder.so");
  files.emplace_back(dir / "folder.so", "not a regular file");
  files.emplace_back("/dev/zero", "not a regular file");
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i < std::size(cases) ? cases[i].what : files[i].first.c_str());
    try {
      ClipDecoder::LoadModule(files[i].first);
      ADD_FAILURE() << "loaded";
    } catch (const platform::EMCIDeviceError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("the media module " + files[i].first + " cannot be loaded: "),
                std::string::npos)
          << text;
      EXPECT_NE(text.find(files[i].second), std::string::npos) << text;
    }
  }
}

// A FIFO in the module's place would hold the loader until someone writes to it.
TEST(MediaModule, AFifoIsRefusedWithoutWaitingForAWriter) {
  testing_support::TempDir dir;
  const testing_support::Fifo fifo(dir / "brindock_media.so");
  std::string text;
  EXPECT_TRUE(fifo.EndsWithin(std::chrono::seconds(5), [&] {
    try {
      ClipDecoder::LoadModule(fifo.Path());
    } catch (const platform::EMCIDeviceError& e) {
      text = e.what();
    }
  }));
  EXPECT_NE(text.find("the media module " + fifo.Path() + " cannot be loaded: not a regular file"),
            std::string::npos)
      << text;
}

// The checks refuse no whole module: a copy, one reached through a link (as the build's tools
// find theirs), and one whose unloaded tail (its section headers, its symbols) is cut off.
TEST(MediaModule, WholeModulesLoadWhereverTheyLie) {
  const BuiltModule built;
  testing_support::TempDir dir;
  std::filesystem::create_symlink(BRINDOCK_MEDIA_BUILT, dir.Path() / "linked.so");
  const std::string files[] = {
      dir.Write("copy/brindock_media.so", built.bytes),
      dir / "linked.so",
      dir.Write("tail/brindock_media.so", built.bytes.substr(0, built.LoadedEnd())),
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_NE(ClipDecoder::LoadModule(file), nullptr);
  }
}

}  // namespace
