#pragma once
// What the benchmarks share: the generated sample store, the store screen on the headless
// backend and the floors' plain operations.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/application.h"
#include "screen/pantalla.h"

namespace bench {

// The sample store's folder, with a trailing '/': BRINDOCK_STORE when set, else the one the
// build generates beside the brindock program.
std::string SampleStore();

// The store screen prepared on an entry room and shown, on the headless backend, as the
// program starts it; the current folder is the store's while it lives (the font files and
// strip fonts are opened from there).
class HeadlessStore {
 public:
  explicit HeadlessStore(const std::string& entry = "OUTSIDE");
  ~HeadlessStore();
  HeadlessStore(const HeadlessStore&) = delete;
  HeadlessStore& operator=(const HeadlessStore&) = delete;

  platform::HeadlessBackend& Backend() { return *backend_; }
  platform::Application& App() { return *app_; }
  brindock::TPantalla& Screen() { return *screen_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  platform::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<platform::Application> app_;
  brindock::TPantalla* screen_ = nullptr;
};

// Decodes each picture (store paths, relative to folder) with the platform's loader into the
// bitmaps held (one per picture, kept between calls as the store keeps its room pictures, so
// the floor does not pay for memory handed back to the system and taken again).
void DecodePictures(const std::string& folder, const std::vector<std::string>& pictures,
                    std::vector<platform::Bitmap>& held);

// One full-screen copy as plain memory: the whole of src onto dst, the same size.
void CopyWholeSurface(platform::Surface& dst, const platform::Surface& src);

}  // namespace bench
