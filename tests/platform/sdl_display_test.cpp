// Without a window system the real-window backend refuses to start rather than run unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/errors.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Hides an environment variable for one scope; the destructor restores it even when the test
// leaves by an exception.
class ScopedUnset {
 public:
  explicit ScopedUnset(const char* name) : name_(name) {
    // Copied into a string first, because the pointer from getenv may not survive unsetenv.
    if (const char* v = std::getenv(name)) saved_ = v;
    unsetenv(name);
  }
  ~ScopedUnset() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object, as string literals do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(SdlBackend, WithoutADisplayItRaisesNoDisplay) {
  ScopedUnset display("DISPLAY");
  ScopedUnset wayland("WAYLAND_DISPLAY");
  ScopedUnset driver("SDL_VIDEODRIVER");
  try {
    auto backend = platform::CreateSdlBackend();
    ADD_FAILURE() << "started on the " << backend->Name() << " backend without a display";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.ClassName(), "EDisplayError");
    // Searching backwards from position 0 can match only there, so this tests the prefix.
    EXPECT_EQ(e.Message().rfind("no display: ", 0), 0u) << e.Message();
  }
}

}  // namespace
