#pragma once
// The generated sample store in a fresh temporary folder, removed with it: drawn for each
// instance, or copied from a store drawn beforehand (BRINDOCK_TEST_SAMPLE_STORE).
#include <filesystem>
#include <stdexcept>
#include <string>

#include "storegen/storegen.h"
#include "support/temp_dir.h"

namespace testing_support {

class SampleStore {
 public:
  SampleStore() {
#ifdef BRINDOCK_TEST_SAMPLE_STORE
    CopyDrawn(BRINDOCK_TEST_SAMPLE_STORE);
#else
    storegen::GenerateSampleStore(dir_.Path().string());
#endif
  }
  const std::filesystem::path& Path() const {
    return dir_.Path();
  }

 private:
  // The folders of a store drawn beforehand; the files beside them are the build's (the
  // program, the clip module, the stamp), never the generator's. Its GAME folder is made empty,
  // as the generator makes it: what runs of the store wrote there is not the store's.
  void CopyDrawn(const std::filesystem::path& drawn) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(drawn / "rooms"))
      throw std::runtime_error(drawn.string() + " holds no sample store (no rooms folder)");
    for (const fs::directory_entry& e : fs::directory_iterator(drawn)) {
      const std::string name = e.path().filename().string();
      if (!e.is_directory() || name[0] == '.' || name == "GAME") continue;
      fs::copy(e.path(), dir_.Path() / name, fs::copy_options::recursive);
    }
    fs::create_directories(dir_.Path() / "GAME");
  }

  TempDir dir_;
};

}  // namespace testing_support
