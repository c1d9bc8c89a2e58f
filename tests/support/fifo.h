#pragma once
// A FIFO that nobody writes to: an open for reading that waits for a writer never returns.
// `EndsWithin` runs work that must not wait for one, and lets it go if it does, so that a test
// of such work fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>

namespace testing_support {

class Fifo {
 public:
  explicit Fifo(std::string path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path_);
  }
  const std::string& Path() const { return path_; }

  // True when `work` ends within `limit`. Otherwise the FIFO's writing end is opened and closed
  // (a reader waiting in an open then sees the end of the file), and it is waited for.
  bool EndsWithin(std::chrono::milliseconds limit, const std::function<void()>& work) const {
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(limit) == std::future_status::ready) {
      done.get();
      return true;
    }
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    done.get();
    return false;
  }

 private:
  std::string path_;
};

}  // namespace testing_support
