// speech-dispatcher through libspeechd, loaded and used on a thread of its own. The program's
// thread only hands over the latest text: a text not yet sent when a newer one comes is never
// said, and each text sent cancels the one being spoken first. libspeechd waits for each
// answer without a time limit, so a second thread watches every call into it: a service that
// takes longer than the limit to answer (one that accepts the connection and never answers)
// counts as not answering, and the speaking thread is left to the library.
#include <dlfcn.h>
#include <libspeechd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/speech/speech.h"

namespace platform {
namespace {

// What the two threads share. The speaking thread holds it too, so it outlives a connection
// whose thread was left behind (see ~SpeechDispatcher).
struct Shared {
  explicit Shared(SpeechFailure failure) : on_failure(std::move(failure)) {}

  // Reports the failure once, whichever thread sees it first.
  void Fail(const std::string& reason) {
    answering = false;
    if (!reported.exchange(true) && on_failure) on_failure(reason);
  }

  const SpeechFailure on_failure;
  std::mutex mutex;
  std::condition_variable wake;      // the speaking thread: a text, a cancel or the end
  std::condition_variable finished;  // the program's thread: the speaking thread has ended
  std::condition_variable watch;     // the watching thread: a call began or ended, or the end
  std::optional<std::string> text;
  bool cancel = false;
  bool stop = false;
  bool done = false;
  // When the call into the library now running began (none: no call is running).
  std::optional<std::chrono::steady_clock::time_point> calling_since;
  std::atomic<bool> answering{true};
  std::atomic<bool> reported{false};
};

// Runs one call into the library under the watch.
template <typename Call>
auto Watched(Shared& shared, Call call) {
  {
    const std::lock_guard lock(shared.mutex);
    shared.calling_since = std::chrono::steady_clock::now();
    shared.watch.notify_all();
  }
  auto result = call();
  const std::lock_guard lock(shared.mutex);
  shared.calling_since.reset();
  shared.watch.notify_all();
  return result;
}

// The watching thread: a call that runs longer than `limit` is a service that does not answer.
void Watch(const std::shared_ptr<Shared>& shared, std::chrono::milliseconds limit) {
  std::unique_lock lock(shared->mutex);
  while (!shared->stop && !shared->done) {
    if (!shared->calling_since) {
      shared->watch.wait(lock);
      continue;
    }
    const auto began = *shared->calling_since;
    const bool ended = shared->watch.wait_until(lock, began + limit, [&] {
      return shared->stop || shared->done || shared->calling_since != began;
    });
    if (ended) continue;
    lock.unlock();
    const long long ms = limit.count();
    shared->Fail("the service gave no answer within " +
                 (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms"));
    return;
  }
}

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

void Speak(const std::shared_ptr<Shared>& shared, const std::string& client) {
  const auto fail = [&](const std::string& reason) { shared->Fail(reason); };
  std::string error;
  const std::optional<Library> lib = LoadLibrary(error);
  if (!lib) {
    fail(error);
    return;
  }
  char* open_error = nullptr;
  SPDConnection* connection = Watched(*shared, [&] {
    return lib->open2(client.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &open_error);
  });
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
  while (shared->answering) {
    std::optional<std::string> text;  // none: a cancel alone
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stop || shared->text || shared->cancel; });
      if (shared->stop) break;
      text.swap(shared->text);
      shared->cancel = false;
    }
    const bool said = Watched(*shared, [&] {
      return lib->cancel(connection) >= 0 &&
             (!text || lib->say(connection, SPD_TEXT, text->c_str()) >= 0);
    });
    if (!said) {
      fail("the speech service stopped answering");
      break;
    }
  }
  lib->close(connection);
}

class SpeechDispatcher : public Speech {
 public:
  SpeechDispatcher(const std::string& client, SpeechFailure on_failure,
                   std::chrono::milliseconds limit)
      : shared_(std::make_shared<Shared>(std::move(on_failure))) {
    watcher_ = std::thread([shared = shared_, limit] { Watch(shared, limit); });
    try {
      thread_ = std::thread([shared = shared_, client] {
        Speak(shared, client);
        const std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->finished.notify_all();
        shared->watch.notify_all();
      });
    } catch (...) {
      Stop();
      watcher_.join();
      throw;
    }
  }

  ~SpeechDispatcher() override {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->wake.notify_all();
    shared_->watch.notify_all();
    // A call into the library that is still running (a service being started, or one that
    // hangs) does not hold the program's end up beyond a moment: the thread is left to
    // finish on its own with what it shares. An idle thread ends at once.
    const auto bound = shared_->answering ? kEndBound : std::chrono::milliseconds(0);
    const bool ended = shared_->finished.wait_for(lock, bound, [&] { return shared_->done; });
    lock.unlock();
    watcher_.join();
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
  // How long the end waits for a call into the library to return.
  static constexpr std::chrono::milliseconds kEndBound{50};

  void Stop() {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->watch.notify_all();
  }

  std::shared_ptr<Shared> shared_;
  std::thread watcher_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Speech> ConnectSpeechDispatcher(const std::string& client_name,
                                                SpeechFailure on_failure,
                                                std::chrono::milliseconds answer_limit) {
  return std::make_unique<SpeechDispatcher>(client_name, std::move(on_failure), answer_limit);
}

}  // namespace platform
