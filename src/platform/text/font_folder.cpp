#include "platform/text/font_folder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace platform {
namespace {

const FcChar8* U8(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// The regular files directly in the folder, in name order.
std::vector<std::string> FilesOf(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct CacheUnloader {
  void operator()(FcCache* c) const { FcDirCacheUnload(c); }
};
struct SetDestroyer {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

void AddFolderFontsFileByFile(FcConfig* config, const std::string& folder) {
  for (const auto& file : FilesOf(folder)) FcConfigAppFontAddFile(config, U8(file));
}

void AddFolderFonts(FcConfig* config, const std::string& folder) {
  const std::vector<std::string> files = FilesOf(folder);
  if (files.empty()) return;
  // The folder's cache lists each file's faces as scanning the file alone gives them, in the
  // files' name order.
  const std::unique_ptr<FcCache, CacheUnloader> cache(FcDirCacheRead(U8(folder), FcFalse, config));
  const std::unique_ptr<FcFontSet, SetDestroyer> cached(cache ? FcCacheCopySet(cache.get())
                                                              : nullptr);
  if (!cached) {
    AddFolderFontsFileByFile(config, folder);
    return;
  }
  // fontconfig makes the application font set with the first file added; the cached faces of
  // the files after it follow.
  for (const auto& file : files) {
    if (!FcConfigAppFontAddFile(config, U8(file))) continue;
    FcFontSet* application = FcConfigGetFonts(config, FcSetApplication);
    for (int i = 0; application && i < cached->nfont; ++i) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(cached->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
          std::strcmp(reinterpret_cast<const char*>(path), file.c_str()) <= 0)
        continue;
      FcPatternReference(cached->fonts[i]);
      if (!FcFontSetAdd(application, cached->fonts[i])) FcPatternDestroy(cached->fonts[i]);
    }
    return;
  }
}

}  // namespace platform
