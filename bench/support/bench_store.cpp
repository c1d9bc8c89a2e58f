/*
 * Finds the sample store and runs its screen on a headless backend, so benchmarks can drive it
 * without a display. The application owns the backend; the class keeps plain pointers to it and to
 * the screen, usable only while the application lives. The picture decoding and surface copy below
 * need no screen.
 */
#include "support/bench_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/entrada.h"

namespace bench {

namespace fs = std::filesystem;

std::string SampleStore() {
  if (const char* env = std::getenv("BRINDOCK_STORE"); env && *env) {
    std::string folder = env;
    // Callers append relative paths by plain concatenation, so the slash must be there; back() is
    // valid because an empty variable was ruled out above.
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  return BRINDOCK_SAMPLE_STORE "/";
}

HeadlessStore::HeadlessStore(const std::string& entry) : folder_(SampleStore()) {
  if (!fs::exists(folder_ + "rooms")) throw std::runtime_error("no sample store in " + folder_);
  auto backend = std::make_unique<platform::HeadlessBackend>();
  backend->keep_frames = false;     // a present is counted, not copied
  backend->record_cursors = false;  // the pointer benchmarks make millions of moves
  // Taken before the move below, which leaves the local pointer null.
  backend_ = backend.get();
  app_ = std::make_unique<platform::Application>(std::move(backend));
  app_->title = "Brindock";
  app_->SetExeFolder(folder_);
  app_->SetCurrentFolder(folder_);
  screen_ = &brindock::CreaFormularios(*app_).pantalla;
  screen_->Entrada = entry;
  brindock::AbrePantalla(*screen_);
  app_->ProcessMessages();
}

HeadlessStore::~HeadlessStore() {
  app_.reset();
}

void DecodePictures(const std::string& folder, const std::vector<std::string>& pictures,
                    std::vector<platform::Bitmap>& held) {
  held.resize(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    held[i].LoadFromFile(folder + pictures[i]);
    if (held[i].Empty()) throw std::runtime_error("empty picture " + pictures[i]);
  }
}

void CopyWholeSurface(platform::Surface& dst, const platform::Surface& src) {
  // The copy is one block with its length taken from src, so a smaller dst would be overrun.
  if (dst.width != src.width || dst.height != src.height)
    throw std::runtime_error("surfaces of different sizes");
  std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * sizeof(platform::Color));
}

}  // namespace bench
