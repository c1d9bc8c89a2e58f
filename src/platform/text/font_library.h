#pragma once
// Which font file draws a face name: fontconfig matching over the system's fonts, the Wine
// font folder and the font files the store registers, with fixed substitutes for faces that
// are missing. See font_library.cpp for the substitute table.
#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One face inside a font file, as FreeType opens it.
struct FaceSource {
  std::string file;
  int index = 0;
  std::string family;  // the family fontconfig reports (UTF-8)
};

class FontLibrary {
 public:
  static FontLibrary& Get();

  // Starts reading fontconfig's configuration and the Wine fonts on a thread of their own, so
  // that a window program pays for them while it waits for its display. The first use of the
  // library takes the result (waiting for it if need be); nothing changes in what matches.
  void PrepareInBackground();

  // The face that draws `family` (Windows-1252) in the given style near the given pixel em.
  // A family that no font provides is replaced by its substitute. Empty only when no font
  // at all can be found.
  std::optional<FaceSource> Match(const std::string& family, bool bold, bool italic, int pixel_em);

  // Registers a font file (absolute path) so its faces match by family name. A file that
  // holds no face FreeType can open is refused. Registering a file again counts: it stays
  // until it has been removed as often as it was added.
  bool AddFile(const std::string& absolute_path);
  bool RemoveFile(const std::string& absolute_path);

  // Increases whenever the registered files change, so that caches keyed by face name know
  // when to forget.
  unsigned Generation() const { return generation_; }

  // The fixed substitutes for a missing family, in order of preference.
  static std::vector<std::string> SubstitutesFor(const std::string& family);

  // The folder whose fonts are added as application fonts (the Wine font folder; an empty
  // name adds none). Tests use it to see the store without the Wine fonts.
  static constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";
  void SetWineFolder(const std::string& folder);
  const std::string& WineFolder() const { return wine_folder_; }

 private:
  FontLibrary() = default;
  ~FontLibrary();
  FcConfig* Config();
  void AddApplicationFonts();
  std::optional<FaceSource> MatchFamily(const std::string& family_utf8, bool bold, bool italic,
                                        int pixel_em, bool require_family);

  struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
  };
  std::unique_ptr<FcConfig, ConfigDeleter> config_;
  std::future<FcConfig*> prepared_;  // the configuration being read in the background
  std::string prepared_folder_;      // with this Wine folder
  bool tried_ = false;
  bool rebuild_ = false;  // the application fonts must be added again
  std::string wine_folder_ = kWineFontFolder;
  struct Registered {
    std::string path;
    int count;
  };
  std::vector<Registered> files_;
  unsigned generation_ = 0;
};

}  // namespace platform
