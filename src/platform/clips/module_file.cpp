/*
 * Opens a shared object and vets its ELF layout before anything maps it. OpenModuleFile opens the
 * path and passes the descriptor to Check, which tests file type and size, then the ELF header,
 * then the program header table and the file range of each entry. Each step relies on the bounds
 * the one before it established. The outcome is a text, empty on success, and DescriptorPath then
 * names the same open file.
 */
#include "platform/clips/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

// The ELF header of the running program, placed by the linker: the module must match it.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((weak, visibility("hidden")));

namespace platform {
namespace {

// Loops because pread may return fewer bytes than asked. End of file counts as failure, which
// covers a file shortened after its size was taken.
bool ReadAt(int fd, void* out, size_t size, std::uint64_t at) {
  auto* bytes = static_cast<unsigned char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
  return true;
}

// True when [offset, offset + length) lies within a file of `size` bytes.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Subtracting avoids the wrap that offset + length could have with huge header values. With size
  // 4096, offset 4000 and length 200, only 96 bytes remain, so the range is refused.
  return offset <= size && length <= size - offset;
}

std::string PastTheEnd(std::uint64_t size) {
  return "cut short: its program headers reach past its end (" + std::to_string(size) + " bytes)";
}

unsigned char NativeByteOrder() {
  const std::uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1 ? ELFDATA2LSB : ELFDATA2MSB;
}

// Empty when the header is that of a shared object this program can load.
std::string CheckHeader(const ElfW(Ehdr) & h) {
  if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
  const bool same_class = h.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32);
  bool same_machine = same_class && h.e_ident[EI_DATA] == NativeByteOrder();
  // The weak symbol has a null address when the linker does not supply it, and the machine
  // comparison is then skipped.
  if (same_machine && &__ehdr_start) same_machine = h.e_machine == __ehdr_start.e_machine;
  if (!same_machine) return "built for another kind of machine";
  if (h.e_ident[EI_VERSION] != EV_CURRENT || h.e_version != EV_CURRENT)
    return "an ELF file of an unknown version";
  if (h.e_type != ET_DYN) return "not a shared library";
  // PN_XNUM means the real count is stored elsewhere, so e_phnum could not size the table.
  if (h.e_phentsize != sizeof(ElfW(Phdr)) || h.e_phnum == 0 || h.e_phnum == PN_XNUM)
    return "a shared library with a malformed program header table";
  return {};
}

std::string Check(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const auto size = static_cast<std::uint64_t>(st.st_size);
  ElfW(Ehdr) header{};
  if (size < sizeof header) return "not an ELF file";
  if (!ReadAt(fd, &header, sizeof header, 0)) return "cannot be read";
  if (std::string problem = CheckHeader(header); !problem.empty()) return problem;
  const std::uint64_t table = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (!Within(header.e_phoff, table, size)) return PastTheEnd(size);
  std::vector<ElfW(Phdr)> program_headers(header.e_phnum);
  if (!ReadAt(fd, program_headers.data(), table, header.e_phoff)) return "cannot be read";
  for (const ElfW(Phdr) & p : program_headers)
    if (!Within(p.p_offset, p.p_filesz, size)) return PastTheEnd(size);
  return {};
}

}  // namespace

ModuleFile OpenModuleFile(const std::string& file) {
  ModuleFile result;
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.problem = std::strerror(errno);
    return result;
  }
  // The handle owns the descriptor before Check runs and stays open even if Check finds a problem,
  // so callers must test `problem`, not the handle.
  result.handle = FileHandle(fd);
  result.problem = Check(fd);
  return result;
}

std::string DescriptorPath(const FileHandle& handle) {
  // Resolves only within this process and while the handle stays open.
  return "/proc/self/fd/" + std::to_string(handle.Get());
}

}  // namespace platform
