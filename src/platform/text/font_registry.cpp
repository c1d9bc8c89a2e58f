// The store's font files (AddFontResource / RemoveFontResource): registered as fontconfig
// application fonts, so that their faces are found by family name for the rest of the run.
#include <filesystem>
#include <system_error>

#include "platform/files/file_read.h"
#include "platform/files/paths.h"
#include "platform/text/font_library.h"
#include "platform/text/font_registry.h"

namespace platform {

namespace {

// fontconfig keeps a relative path as given and loses it after a change of folder, so the
// path is made absolute against the current folder now.
std::string AbsoluteFontPath(const std::string& store_path) {
  const std::string native = ResolvePath(store_path);
  std::error_code ec;
  auto absolute = std::filesystem::absolute(native, ec);
  if (ec) return native;
  return absolute.lexically_normal().string();
}

}  // namespace

bool AddFontResource(const std::string& store_path) {
  if (store_path.empty()) return false;
  const std::string path = AbsoluteFontPath(store_path);
  if (!IsReadableRegularFile(path)) return false;  // never a FIFO or a device
  return FontLibrary::Get().AddFile(path);
}

bool RemoveFontResource(const std::string& store_path) {
  if (store_path.empty()) return false;
  return FontLibrary::Get().RemoveFile(AbsoluteFontPath(store_path));
}

}  // namespace platform
