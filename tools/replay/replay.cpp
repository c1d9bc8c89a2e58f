#include "replay/replay.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "app/entrada.h"
#include "app/sesion.h"
#include "formats/seleccion.h"
#include "platform/base/signals.h"
#include "platform/files/new_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/pictures/png_writer.h"
#include "platform/window/application.h"
#include "platform/window/screenshot.h"
#include "replay/recorded_paths.h"
#include "replay/recording_file.h"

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

// How long a replay has to unwind after a termination signal before the watcher removes its
// scratch folder and ends the process.
constexpr std::chrono::seconds kUnwindGrace(2);

void ThrowIfInterrupted(const platform::SignalWatcher& watcher) {
  if (const int signal = watcher.Signal()) throw Interrupted{signal};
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

bool IsGameFolder(const std::string& name) {
  return RecordedFolder(name) == std::string(formats::kCarpetaJuego);
}

// The store's entries seen through links, beside a GAME folder and selection files of the
// scratch folder's own, made as the recording says the session found them. The store's own
// GAME folder is never linked, whatever the recording names: the replayed session saves its
// choices into the scratch folder only.
void PrepareStore(const fs::path& store, const platform::Recording& rec, const fs::path& root) {
  if (!fs::is_directory(store)) throw std::runtime_error("no store folder " + store.string());
  // Refused before anything is made (a recording read from a file was checked already).
  for (const platform::RecordedFolder& f : rec.folders)
    if (!RecordedFolder(f.path)) throw std::runtime_error(RefusedFolder(f.path));
  for (const platform::RecordedFile& f : rec.files)
    if (!RecordedFile(f.path)) throw std::runtime_error(RefusedFile(f.path));
  for (const fs::directory_entry& entry : fs::directory_iterator(store)) {
    const std::string name = entry.path().filename().string();
    if (!IsGameFolder(name)) fs::create_symlink(fs::absolute(entry.path()), root / name);
  }
  const Below scratch(root.string());
  for (const platform::RecordedFolder& f : rec.folders)
    if (f.exists) scratch.MakeFolder(*RecordedFolder(f.path));
  // A file is made only where its folder was: a missing GAME folder saves nothing.
  for (const platform::RecordedFile& f : rec.files)
    if (f.bytes) scratch.WriteFile(*RecordedFile(f.path), *f.bytes);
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
  explicit ReplayBackend(std::string& texts) : boxes_(texts) {}
  void MessageBox(platform::MessageKind kind, const std::string& caption,
                  const std::string& text) override {
    HeadlessBackend::MessageBox(kind, caption, text);
    boxes_ += caption + ": " + text + "\n";
  }

 private:
  std::string& boxes_;
};

}  // namespace

ReplayResult Replay(const std::string& store, const platform::Recording& rec,
                    const std::string& out_dir, int max_shots) {
  // Made first, gone last: the termination signals are blocked here, and so in any thread the
  // replayed store starts, and taken by the watcher. A signal asks the replayed store to stop,
  // so the replay unwinds and its scratch folder goes with it; a replay that has not unwound in
  // time has the folder removed by the watcher, which ends the process.
  platform::SignalWatcher watcher(kUnwindGrace, platform::SignalWatcher::Span::kPart);
  fs::create_directories(out_dir);
  Scratch scratch;
  watcher.PublishCleanUp([folder = scratch.Path()] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  });
  PrepareStore(store, rec, scratch.Path());
  ThrowIfInterrupted(watcher);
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
      if (++clicks <= max_shots)
        platform::WritePng((fs::path(out_dir) / Numbered(clicks)).string(), last);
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
  const int exit_code =
      brindock::EjecutaTienda(rec.arguments, std::move(owned), brindock::TiendaEn(root), opciones);
  ThrowIfInterrupted(watcher);
  // The backend went with the application; `last` holds the screen as it was last seen.
  platform::WritePng((fs::path(out_dir) / "end.png").string(), last);
  WriteBytes(fs::path(out_dir) / "exit-code", std::to_string(exit_code) + "\n");
  // The selection files the replayed session leaves, whatever the recording started from.
  const Below saved(scratch.Path().string());
  for (const std::string file : {formats::kFicheroSeleccion, formats::kFicheroNombre}) {
    const fs::path copy = fs::path(out_dir) / file.substr(file.rfind('\\') + 1);
    if (const std::optional<std::string> bytes = saved.ReadFile(file))
      WriteBytes(copy, *bytes);
    else
      fs::remove(copy);
  }
  WriteBytes(fs::path(out_dir) / "boxes.txt", WithoutScratch(boxes, root));
  return {clicks, std::min(clicks, max_shots)};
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

namespace {

constexpr const char* kUsage =
    "usage: brindock-replay [--compare REFDIR] [--max-shots N] STORE FILE OUTDIR\n";

// The options before the three names; false on bad usage (said on `err`).
bool ReadOptions(std::vector<std::string>& args, std::string& compare, int& max_shots,
                 std::ostream& err) {
  while (!args.empty() && args[0].rfind("--", 0) == 0) {
    if (args.size() < 2) return false;
    if (args[0] == "--compare") {
      compare = args[1];
      if (compare.empty()) return false;
    } else if (args[0] == "--max-shots") {
      const std::string& n = args[1];
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), max_shots);
      if (ec != std::errc() || end != n.data() + n.size() || max_shots < 0) {
        err << "brindock-replay: --max-shots takes a number of screenshots, 0 or more, not '" << n
            << "'\n";
        return false;
      }
    } else {
      return false;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  return args.size() == 3;
}

}  // namespace

int Main(const std::vector<std::string>& args_in, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = args_in;
  std::string compare;
  int max_shots = kDefaultMaxShots;
  if (!ReadOptions(args, compare, max_shots, err)) {
    err << kUsage;
    return 2;
  }
  try {
    const platform::Recording rec = ReadReplayRecording(args[1], brindock::CabecerasAntiguas());
    if (!rec.warning.empty()) err << "brindock-replay: " << args[1] << ": " << rec.warning << "\n";
    const ReplayResult result = Replay(args[0], rec, args[2], max_shots);
    if (result.shots < result.clicks)
      err << "brindock-replay: " << result.clicks << " clicks, the first " << result.shots
          << " shot (--max-shots " << max_shots << ")\n";
  } catch (const Interrupted& e) {
    err << "brindock-replay: stopped by signal " << e.signal << "\n";
    return platform::ExitCodeOfSignal(e.signal);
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
