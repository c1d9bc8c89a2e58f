#include "replay/replay.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "app/entrada.h"
#include "app/sesion.h"
#include "formats/seleccion.h"
#include "platform/files/new_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures/png_writer.h"
#include "platform/window/application.h"
#include "platform/window/screenshot.h"
#include "platform/window/signals.h"

namespace replay {
namespace fs = std::filesystem;

namespace {

// A scratch folder removed with the object.
class Scratch {
 public:
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brindock-replay-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = buffer.data();
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A replay ended by SIGTERM, SIGINT or SIGHUP: no output, the exit status 128 + the signal.
struct Interrupted {
  int signal;
};

// Takes the termination signals while a replay runs (blocked here, and so in any thread the
// replayed store starts, and taken by a thread of its own). A signal asks the replayed store
// to stop, so the replay unwinds and its scratch folder goes with it; a replay that has not
// unwound two seconds later removes the folder from here and ends.
class InterruptGuard {
 public:
  InterruptGuard() {
    sigset_t set = Signals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
    thread_ = std::thread([this] { Watch(); });
  }
  ~InterruptGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
    platform::TakeStopRequest();  // ours, if a session did not take it
    // A signal still pending now ends the process as it would have without us; the scratch
    // folder is gone by then.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  void Remove(const fs::path& scratch) {
    std::lock_guard<std::mutex> lock(mutex_);
    scratch_ = scratch;
  }
  // The signal taken, 0 while none has come.
  int Signal() const { return signal_.load(); }
  void ThrowIfInterrupted() const {
    if (Signal() != 0) throw Interrupted{Signal()};
  }

 private:
  static sigset_t Signals() { return platform::TerminationSignals(); }
  void Watch() {
    const sigset_t set = Signals();
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_) return;
      }
      timespec poll{0, 50'000'000};
      const int signal = sigtimedwait(&set, nullptr, &poll);
      if (signal <= 0) continue;
      signal_.store(signal);
      platform::RequestStop(signal);
      std::unique_lock<std::mutex> lock(mutex_);
      if (changed_.wait_for(lock, std::chrono::seconds(2), [this] { return done_; })) return;
      std::error_code ignored;
      if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
      _exit(128 + signal);
    }
  }

  sigset_t previous_{};
  std::atomic<int> signal_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  fs::path scratch_;
  std::thread thread_;
};

// A store path as the store writes it ("GAME\\SELECT.DAT"), under a folder made here.
fs::path StorePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The first component of a recorded path, in lower case: the store's entry it replaces.
std::string TopOf(const std::string& path) {
  return Lower(StorePath(path).begin()->string());
}

// Every file is made new, in place of whatever had the name: a link planted in a shared output
// folder is replaced itself, never written through.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  platform::WriteNewFile(path.string(), bytes);
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The store's files seen through links, beside the folders and files the session started
// from, made anew (the GAME folder and the selection files): the store's own are not used.
void PrepareStore(const fs::path& store, const platform::Recording& rec, const fs::path& root) {
  if (!fs::is_directory(store)) throw std::runtime_error("no store folder " + store.string());
  std::set<std::string> recorded;
  for (const platform::RecordedFolder& f : rec.folders) recorded.insert(TopOf(f.path));
  for (const platform::RecordedFile& f : rec.files) recorded.insert(TopOf(f.path));
  for (const fs::directory_entry& entry : fs::directory_iterator(store)) {
    const std::string name = entry.path().filename().string();
    if (recorded.count(Lower(name))) continue;
    fs::create_symlink(fs::absolute(entry.path()), root / name);
  }
  for (const platform::RecordedFolder& f : rec.folders)
    if (f.exists) fs::create_directories(root / StorePath(f.path));
  // A file is made only where its folder was: a missing GAME folder saves nothing.
  for (const platform::RecordedFile& f : rec.files) {
    const fs::path file = root / StorePath(f.path);
    if (f.bytes && fs::is_directory(file.parent_path())) WriteBytes(file, *f.bytes);
  }
}

bool IsClick(const platform::Event& e) {
  using Type = platform::Event::Type;
  return (e.type == Type::MouseUp && e.button == platform::MouseButton::Left) ||
         (e.type == Type::KeyDown && e.key == platform::Key::Enter) ||
         (e.type == Type::KeyPress && e.ch == ' ') ||
         (e.type == Type::PadPress && e.pad == platform::PadButton::A);
}

std::string Numbered(int n) {
  std::string digits = std::to_string(n);
  return "click-" + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits + ".png";
}

// Texts of message boxes name files by their path: the scratch folder is shown as STORE/.
std::string WithoutScratch(std::string text, const std::string& root) {
  for (size_t at; (at = text.find(root)) != std::string::npos;)
    text.replace(at, root.size(), "STORE/");
  return text;
}

// Keeps the message boxes past the backend's life (it goes with the application).
class ReplayBackend : public platform::HeadlessBackend {
 public:
  explicit ReplayBackend(std::string& boxes) : boxes_(boxes) {}
  void MessageBox(platform::MessageKind kind, const std::string& caption,
                  const std::string& text) override {
    HeadlessBackend::MessageBox(kind, caption, text);
    boxes_ += caption + ": " + text + "\n";
  }

 private:
  std::string& boxes_;
};

}  // namespace

void Replay(const std::string& store, const platform::Recording& rec, const std::string& out_dir) {
  InterruptGuard guard;  // made first, gone last: the scratch folder is removed before it
  fs::create_directories(out_dir);
  Scratch scratch;
  guard.Remove(scratch.Path());
  PrepareStore(store, rec, scratch.Path());
  guard.ThrowIfInterrupted();
  const std::string root = scratch.Path().string() + "/";

  std::string boxes;
  auto owned = std::make_unique<ReplayBackend>(boxes);
  platform::HeadlessBackend& backend = *owned;
  size_t next = 0;
  int clicks = 0;
  bool after_click = false;
  platform::Surface last(640, 480);
  backend.on_idle = [&] {
    if (!platform::Application::Exists()) return;
    platform::Application& app = platform::Application::Get();
    last = platform::ScreenPicture(app);
    if (after_click) {
      platform::WritePng((fs::path(out_dir) / Numbered(++clicks)).string(), last);
      after_click = false;
    }
    if (next >= rec.events.size()) {
      // A session a signal ended ends the same way; any other one as the backend ends it,
      // by closing the active form.
      if (rec.end_signal != 0 && !platform::StopRequested()) {
        platform::RequestStop(rec.end_signal);
        platform::Event nothing;
        nothing.type = platform::Event::Type::Expose;
        backend.Post(nothing);
      }
      return;
    }
    const platform::RecordedEvent& r = rec.events[next++];
    platform::Event e = r.event;
    e.target = r.form >= 0 ? app.FormAt(r.form) : nullptr;
    if (r.form >= 0 && !e.target) return;  // that form is gone: the event went nowhere
    backend.now_ms = std::max<std::uint64_t>(backend.now_ms, r.ms);
    backend.Post(e);
    after_click = IsClick(e);
    // The signal came while the session waited for input after its last event (the wait that
    // took it still hands that event over): it is asked for with the last event.
    if (next == rec.events.size() && rec.end_signal != 0) platform::RequestStop(rec.end_signal);
  };

  brindock::OpcionesSesion opciones;
  opciones.grabar = false;  // a replay records nothing and saves no screenshots
  opciones.capturas = false;
  opciones.voz = brindock::Voz::Muda();  // nor does it speak
  const int exit_code = brindock::EjecutaTienda(rec.arguments, std::move(owned), root, opciones);
  guard.ThrowIfInterrupted();
  // The backend went with the application; `last` holds the screen as it was last seen.
  platform::WritePng((fs::path(out_dir) / "end.png").string(), last);
  std::string bytes;
  WriteBytes(fs::path(out_dir) / "exit-code", std::to_string(exit_code) + "\n");
  // The selection files the replayed session leaves, whatever the recording started from.
  for (const char* file : {formats::kFicheroSeleccion, formats::kFicheroNombre}) {
    const fs::path saved = scratch.Path() / StorePath(file);
    const fs::path copy = fs::path(out_dir) / saved.filename();
    if (ReadBytes(saved, bytes))
      WriteBytes(copy, bytes);
    else
      fs::remove(copy);
  }
  WriteBytes(fs::path(out_dir) / "boxes.txt", WithoutScratch(boxes, root));
}

std::vector<std::string> Compare(const std::string& out_dir, const std::string& ref_dir) {
  std::map<std::string, int> names;  // 1: in out, 2: in ref, 3: both
  for (const auto& [dir, bit] : {std::pair{out_dir, 1}, std::pair{ref_dir, 2}}) {
    if (!fs::is_directory(dir)) throw std::runtime_error("no folder " + dir);
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) names[e.path().filename().string()] |= bit;
  }
  std::vector<std::string> lines;
  for (const auto& [name, where] : names) {
    if (where == 1) {
      lines.push_back("only in " + out_dir + ": " + name);
    } else if (where == 2) {
      lines.push_back("only in " + ref_dir + ": " + name);
    } else {
      std::string a, b;
      if (!ReadBytes(fs::path(out_dir) / name, a) || !ReadBytes(fs::path(ref_dir) / name, b) ||
          a != b)
        lines.push_back("differs: " + name);
    }
  }
  return lines;
}

int Main(const std::vector<std::string>& args_in, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = args_in;
  std::string compare;
  if (args.size() >= 2 && args[0] == "--compare") {
    compare = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 3 || (args_in.size() >= 1 && args_in[0] == "--compare" && compare.empty())) {
    err << "usage: brindock-replay [--compare REFDIR] STORE FILE OUTDIR\n";
    return 2;
  }
  try {
    const platform::Recording rec = platform::ReadRecording(args[1], brindock::CabecerasAntiguas());
    if (!rec.warning.empty()) err << "brindock-replay: " << args[1] << ": " << rec.warning << "\n";
    Replay(args[0], rec, args[2]);
  } catch (const Interrupted& e) {
    err << "brindock-replay: stopped by signal " << e.signal << "\n";
    return 128 + e.signal;
  } catch (const platform::RecordingError& e) {
    err << "brindock-replay: " << args[1] << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "brindock-replay: " << e.what() << "\n";
    return 2;
  }
  if (compare.empty()) return 0;
  try {
    const std::vector<std::string> lines = Compare(args[2], compare);
    for (const std::string& l : lines) out << l << "\n";
    return lines.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    err << "brindock-replay: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace replay
