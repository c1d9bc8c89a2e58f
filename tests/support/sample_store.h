#pragma once
// The generated sample store in a fresh temporary folder, removed with it.
#include <filesystem>

#include "storegen/storegen.h"
#include "support/temp_dir.h"

namespace testing_support {

class SampleStore {
 public:
  SampleStore() { storegen::GenerateSampleStore(dir_.Path().string()); }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  TempDir dir_;
};

}  // namespace testing_support
