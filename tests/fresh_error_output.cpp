// Every test starts with the error output as a program starts with it. A test that pointed
// standard error at a pipe or a file of its own, or filled it, would otherwise leave a cached
// descriptor or a count of dropped lines to whichever test runs next in the same process (and
// a shard runs them in another company than the whole suite).
#include <gtest/gtest.h>

#include "platform/base/error_output.h"

namespace {

class FreshErrorOutput : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { platform::ResetErrorOutput(); }
};

// googletest owns the listeners it is given.
[[maybe_unused]] const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshErrorOutput);
  return true;
}();

}  // namespace
