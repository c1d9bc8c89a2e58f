// The media module is found from where the program runs and is checked before it is used: a
// file that is not this program's module gives the clip error naming the file, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/clips/clip_decoder.h"
#include "platform/files/errors.h"
#include "support/temp_dir.h"

namespace {

using platform::ClipDecoder;

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(MediaModule, PlacesFollowTheProgramOrTheVariable) {
  {
    ScopedEnv env("BRINDOCK_MEDIA_MODULE", nullptr);
    const auto places = ClipDecoder::ModulePlaces();
    ASSERT_EQ(places.size(), 2u);
    // Beside the running program, then lib/brindock/ of the install it belongs to.
    EXPECT_NE(places[0].find("/tests/brindock_media.so"), std::string::npos) << places[0];
    EXPECT_NE(places[1].find("/tests/../lib/brindock/brindock_media.so"), std::string::npos)
        << places[1];
  }
  {
    ScopedEnv env("BRINDOCK_MEDIA_MODULE", "");  // empty counts as unset
    EXPECT_EQ(ClipDecoder::ModulePlaces().size(), 2u);
  }
  ScopedEnv env("BRINDOCK_MEDIA_MODULE", "/somewhere/else.so");
  EXPECT_EQ(ClipDecoder::ModulePlaces(), std::vector<std::string>{"/somewhere/else.so"});
}

TEST(MediaModule, TheBuiltModuleLoads) {
  EXPECT_NE(ClipDecoder::LoadModule(BRINDOCK_MEDIA_BUILT), nullptr);
}

TEST(MediaModule, ForeignFilesAreRefusedNamingTheFile) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"not an ELF file", dir.Write("brindock_media.so", "this is not a library\n"),
       "cannot be loaded"},
      {"missing", dir / "none/brindock_media.so", "cannot be loaded"},
      {"an empty file", dir.Write("empty/brindock_media.so", ""), "cannot be loaded"},
      {"a library without the stamp", FOREIGN_MEDIA_NO_STAMP, "no interface stamp"},
      {"another interface's module", FOREIGN_MEDIA_OTHER_STAMP, "interface stamp differs"},
      {"a stamped module without the opener", FOREIGN_MEDIA_NO_OPENER, "has no clip decoder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ClipDecoder::LoadModule(c.file);
      ADD_FAILURE() << "loaded";
    } catch (const platform::EMCIDeviceError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("the media module " + c.file + " "), std::string::npos) << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
  }
}

}  // namespace
