// speech-dispatcher through libspeechd, loaded and used on a thread of its own. The program's
// thread only hands over the latest text: a text not yet sent when a newer one comes is never
// said, and each text sent cancels the one being spoken first.
#include <dlfcn.h>
#include <libspeechd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/speech/speech.h"

namespace platform {
namespace {

// What the two threads share. The speaking thread holds it too, so it outlives a connection
// whose thread was left behind (see ~SpeechDispatcher).
struct Shared {
  std::mutex mutex;
  std::condition_variable wake;      // the speaking thread: a text, a cancel or the end
  std::condition_variable finished;  // the program's thread: the speaking thread has ended
  std::optional<std::string> text;
  bool cancel = false;
  bool stop = false;
  bool done = false;
  std::atomic<bool> answering{true};
};

// The functions of libspeechd that are used, found in the library once it is loaded.
struct Library {
  decltype(&spd_open2) open2 = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_close) close = nullptr;
};

// Loads libspeechd. The library is never unloaded: it brings GLib, which cannot be.
std::optional<Library> LoadLibrary(std::string& error) {
  void* handle = ::dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    error = why ? why : "libspeechd.so.2 could not be loaded";
    return std::nullopt;
  }
  Library lib;
  lib.open2 = reinterpret_cast<decltype(lib.open2)>(::dlsym(handle, "spd_open2"));
  lib.say = reinterpret_cast<decltype(lib.say)>(::dlsym(handle, "spd_say"));
  lib.cancel = reinterpret_cast<decltype(lib.cancel)>(::dlsym(handle, "spd_cancel"));
  lib.close = reinterpret_cast<decltype(lib.close)>(::dlsym(handle, "spd_close"));
  if (!lib.open2 || !lib.say || !lib.cancel || !lib.close) {
    error = "libspeechd.so.2 lacks spd_open2, spd_say, spd_cancel or spd_close";
    return std::nullopt;
  }
  return lib;
}

void Speak(const std::shared_ptr<Shared>& shared, const std::string& client,
           const SpeechFailure& on_failure) {
  const auto fail = [&](const std::string& reason) {
    shared->answering = false;
    if (on_failure) on_failure(reason);
  };
  std::string error;
  const std::optional<Library> lib = LoadLibrary(error);
  if (!lib) {
    fail(error);
    return;
  }
  char* open_error = nullptr;
  SPDConnection* connection =
      lib->open2(client.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &open_error);
  if (!connection) {
    std::string reason = open_error && *open_error ? open_error : "the connection failed";
    std::free(open_error);
    // The library's reasons may hold line feeds and end in blanks: one line is reported.
    for (char& c : reason)
      if (static_cast<unsigned char>(c) < ' ') c = ' ';
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    fail(reason);
    return;
  }
  std::free(open_error);
  for (;;) {
    std::optional<std::string> text;  // none: a cancel alone
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stop || shared->text || shared->cancel; });
      if (shared->stop) break;
      text.swap(shared->text);
      shared->cancel = false;
    }
    if (lib->cancel(connection) < 0 ||
        (text && lib->say(connection, SPD_TEXT, text->c_str()) < 0)) {
      fail("the speech service stopped answering");
      break;
    }
  }
  lib->close(connection);
}

class SpeechDispatcher : public Speech {
 public:
  SpeechDispatcher(const std::string& client, SpeechFailure on_failure)
      : shared_(std::make_shared<Shared>()) {
    thread_ = std::thread([shared = shared_, client, on_failure = std::move(on_failure)] {
      Speak(shared, client, on_failure);
      const std::lock_guard lock(shared->mutex);
      shared->done = true;
      shared->finished.notify_all();
    });
  }

  ~SpeechDispatcher() override {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->wake.notify_all();
    // A service that is still being started, or hangs, does not hold the program's end up:
    // the thread is left to finish on its own with what it shares.
    const bool ended = shared_->finished.wait_for(lock, std::chrono::milliseconds(500),
                                                  [&] { return shared_->done; });
    lock.unlock();
    if (ended)
      thread_.join();
    else
      thread_.detach();
  }

  void Say(const std::string& text) override {
    const std::lock_guard lock(shared_->mutex);
    shared_->text = text;
    shared_->wake.notify_all();
  }

  void Cancel() override {
    const std::lock_guard lock(shared_->mutex);
    shared_->text.reset();
    shared_->cancel = true;
    shared_->wake.notify_all();
  }

  bool Answering() const override { return shared_->answering; }

 private:
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Speech> ConnectSpeechDispatcher(const std::string& client_name,
                                                SpeechFailure on_failure) {
  return std::make_unique<SpeechDispatcher>(client_name, std::move(on_failure));
}

}  // namespace platform
