#pragma once
// The generated sample store in a fresh temporary folder, removed with it: drawn for each
// instance, or copied from a store drawn beforehand (BRINDOCK_TEST_SAMPLE_STORE).
#include <filesystem>
#include <stdexcept>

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
  // program, the clip module, the stamp), never the generator's.
  void CopyDrawn(const std::filesystem::path& drawn) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(drawn / "rooms"))
      throw std::runtime_error(drawn.string() + " holds no sample store (no rooms folder)");
    for (const fs::directory_entry& e : fs::directory_iterator(drawn))
      if (e.is_directory() && e.path().filename().string()[0] != '.')
        fs::copy(e.path(), dir_.Path() / e.path().filename(), fs::copy_options::recursive);
  }

  TempDir dir_;
};

}  // namespace testing_support
