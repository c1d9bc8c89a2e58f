// Face matching.
//
// Fonts come from three places: the system's fontconfig set, the Wine font folder
// (/usr/share/wine/fonts, package fonts-wine: metric-compatible "Tahoma", "Tahoma" bold and
// "MS Sans Serif"), added as application fonts when the folder exists, and the font files the
// store registers (misc\product.fnt, misc\desc.fnt, misc\hand.fnt). Application fonts are
// added file by file, which also keeps Windows .FNT raster faces that the system
// configuration rejects for its own folders.
//
// A face name is matched by family. When the family fontconfig returns is not the one asked
// for (compared without regard to case), the face is missing and these substitutes are
// tried in order; the first one present is used:
//
//   face asked for            substitutes, in order
//   "MS Sans Serif"           "Liberation Sans", "DejaVu Sans"
//   "Tahoma"                  "Liberation Sans", "DejaVu Sans"
//   a face the program named  those it registered (AddFaceSubstitutes)
//   any other face            "DejaVu Sans"
//
// "MS Sans Serif" and "Tahoma" are normally found in the Wine folder itself; the
// substitutes only apply where fonts-wine is missing. fonts-liberation and fonts-dejavu-core
// provide the rest, so the result is the same on every machine set up by install-deps.sh.
// Bold asks for the family's bold face; when the family has none, the regular face is
// emboldened when drawn.
#include "platform/text/font_library.h"

#include <algorithm>

#include "platform/base/windows1252.h"
#include "platform/text/face_substitutes.h"
#include "platform/text/font_folder.h"

namespace platform {

namespace {

std::string AsciiLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return s;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* U8(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

bool HasFamily(FcPattern* match, const std::string& family_utf8) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, U8(family_utf8)) == 0) return true;
  }
  return false;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

namespace {

// Family (lower case) to substitutes. Filled at start, read afterwards.
std::vector<std::pair<std::string, std::vector<std::string>>>& Substitutes() {
  static std::vector<std::pair<std::string, std::vector<std::string>>> table{
      {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}},
      {"tahoma", {"Liberation Sans", "DejaVu Sans"}},
  };
  return table;
}

}  // namespace

void AddFaceSubstitutes(const std::string& family, std::vector<std::string> substitutes) {
  const std::string key = AsciiLower(family);
  for (auto& [name, list] : Substitutes())
    if (name == key) {
      list = std::move(substitutes);
      return;
    }
  Substitutes().emplace_back(key, std::move(substitutes));
}

std::vector<std::string> FontLibrary::SubstitutesFor(const std::string& family) {
  const std::string key = AsciiLower(family);
  for (const auto& [name, list] : Substitutes())
    if (name == key) return list;
  return {"DejaVu Sans"};
}

namespace {

// The Wine fonts as application fonts, in name order so the set is the same from run to run
// (read from fontconfig's cache of the folder: see font_folder.h).
void AddWineFonts(FcConfig* config, const std::string& wine_folder) {
  AddFolderFonts(config, wine_folder);
}

// The system's configuration and fonts with the Wine fonts. Touches nothing but the new
// configuration, so it may run on any thread.
FcConfig* LoadConfig(const std::string& wine_folder) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) config = FcConfigCreate();
  if (config) AddWineFonts(config, wine_folder);
  return config;
}

}  // namespace

FontLibrary::~FontLibrary() {
  // A configuration read in the background and never used (the program ended first).
  if (prepared_.valid()) {
    if (FcConfig* unused = prepared_.get()) FcConfigDestroy(unused);
  }
}

void FontLibrary::PrepareInBackground() {
  if (tried_ || prepared_.valid()) return;
  prepared_folder_ = wine_folder_;
  prepared_ = std::async(std::launch::async, LoadConfig, prepared_folder_);
}

FcConfig* FontLibrary::Config() {
  if (!tried_) {
    tried_ = true;
    if (prepared_.valid()) {
      config_.reset(prepared_.get());
      // The Wine folder was changed while it was being read: the set is made again below.
      rebuild_ = prepared_folder_ != wine_folder_;
    } else {
      config_.reset(LoadConfig(wine_folder_));
      rebuild_ = false;
    }
  }
  if (config_ && rebuild_) {
    rebuild_ = false;
    FcConfigAppFontClear(config_.get());
    AddApplicationFonts();
  }
  return config_.get();
}

// Adds the Wine fonts and the registered files to a configuration whose application font set
// is empty.
void FontLibrary::AddApplicationFonts() {
  AddWineFonts(config_.get(), wine_folder_);
  for (const auto& r : files_) FcConfigAppFontAddFile(config_.get(), U8(r.path));
}

std::optional<FaceSource> FontLibrary::MatchFamily(const std::string& family_utf8, bool bold,
                                                   bool italic, int pixel_em, bool require_family) {
  FcConfig* config = Config();
  if (!config) return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, U8(family_utf8));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixel_em);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return std::nullopt;
  if (require_family && !HasFamily(match.get(), family_utf8)) return std::nullopt;

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FaceSource source;
  source.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &source.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
    source.family = reinterpret_cast<const char*>(family);
  }
  return source;
}

std::optional<FaceSource> FontLibrary::Match(const std::string& family, bool bold, bool italic,
                                             int pixel_em) {
  const std::string utf8 = Windows1252ToUtf8(family);
  if (auto exact = MatchFamily(utf8, bold, italic, pixel_em, true)) return exact;
  for (const auto& substitute : SubstitutesFor(family)) {
    if (auto found = MatchFamily(substitute, bold, italic, pixel_em, true)) return found;
  }
  // Not even a substitute: whatever fontconfig offers is better than no text.
  return MatchFamily(utf8, bold, italic, pixel_em, false);
}

void FontLibrary::SetWineFolder(const std::string& folder) {
  wine_folder_ = folder;
  rebuild_ = true;
  ++generation_;
}

bool FontLibrary::AddFile(const std::string& absolute_path) {
  auto it = std::find_if(files_.begin(), files_.end(),
                         [&](const Registered& r) { return r.path == absolute_path; });
  if (it != files_.end()) {
    ++it->count;
    return true;
  }
  FcConfig* config = Config();
  if (!config) return false;
  // fontconfig keeps the faces it can read; a file with none (not a font, missing) fails.
  if (!FcConfigAppFontAddFile(config, U8(absolute_path))) return false;
  files_.push_back({absolute_path, 1});
  ++generation_;
  return true;
}

bool FontLibrary::RemoveFile(const std::string& absolute_path) {
  auto it = std::find_if(files_.begin(), files_.end(),
                         [&](const Registered& r) { return r.path == absolute_path; });
  if (it == files_.end()) return false;
  if (--it->count > 0) return true;
  files_.erase(it);
  // fontconfig cannot withdraw one file: the application set is rebuilt without it when a
  // face is next looked for (not at all when the program is ending).
  rebuild_ = true;
  ++generation_;
  return true;
}

}  // namespace platform
