#pragma once
// Sets (or unsets) an environment variable for as long as it lives; the old value comes back.
#include <cstdlib>
#include <optional>
#include <string>

namespace fixture {

class EnvironmentVariable {
 public:
  // A null value unsets the variable.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  EnvironmentVariable(const char* name, const std::optional<std::string>& value)
      : EnvironmentVariable(name, value ? value->c_str() : nullptr) {}
  ~EnvironmentVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace fixture
