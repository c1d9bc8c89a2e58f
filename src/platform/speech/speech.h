#pragma once
// Spoken text through the desktop's speech service (speech-dispatcher, the service that Linux
// screen readers use). Speech never holds the program up: each call returns at once, and the
// connection is made and used on a thread of its own.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Speech {
 public:
  virtual ~Speech() = default;

  // Says UTF-8 text, cancelling whatever this program is still saying (or has queued).
  virtual void Say(const std::string& text) = 0;
  // Stops what this program is saying.
  virtual void Cancel() = 0;
  // False once the service is known not to answer (it could not be reached, or went away):
  // nothing more is said through this connection.
  virtual bool Answering() const = 0;
};

// Called once, on the speaking thread, with the reason, when the service cannot be reached or
// stops answering. It must be safe to run on any thread and after the connection is gone.
using SpeechFailure = std::function<void(const std::string& reason)>;

// Connects to speech-dispatcher as `client_name`. The library (libspeechd.so.2) is loaded and
// the service reached (started by the library when it is not running, as every client of it
// does) on the speaking thread, so a program that never speaks never loads it. The service's
// address is the library's default, or SPEECHD_ADDRESS. A service that takes longer than
// `answer_limit` to answer a call (the connection, or a text) counts as not answering:
// `on_failure` is told so, and the end of the program does not wait for it.
inline constexpr std::chrono::milliseconds kSpeechAnswerLimit{5000};
std::unique_ptr<Speech> ConnectSpeechDispatcher(
    const std::string& client_name, SpeechFailure on_failure,
    std::chrono::milliseconds answer_limit = kSpeechAnswerLimit);

}  // namespace platform
