#include "replay/replay.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/entrada.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/png_writer.h"
#include "platform/screenshot.h"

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

bool IsGameFolder(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "game";
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// The store's files seen through links, beside a GAME folder of the session's own.
void PrepareStore(const fs::path& store, const platform::Recording& rec, const fs::path& root) {
  if (!fs::is_directory(store)) throw std::runtime_error("no store folder " + store.string());
  for (const fs::directory_entry& entry : fs::directory_iterator(store)) {
    const std::string name = entry.path().filename().string();
    if (IsGameFolder(name)) continue;
    fs::create_symlink(fs::absolute(entry.path()), root / name);
  }
  if (!rec.game_folder) return;
  fs::create_directory(root / "GAME");
  if (rec.select_bytes) WriteBytes(root / "GAME" / "SELECT.DAT", *rec.select_bytes);
  if (rec.name_bytes) WriteBytes(root / "GAME" / "NAME.DAT", *rec.name_bytes);
}

bool IsClick(const platform::Event& e) {
  using Type = platform::Event::Type;
  return (e.type == Type::MouseUp && e.button == platform::MouseButton::Left) ||
         (e.type == Type::KeyDown && e.key == platform::Key::Enter) ||
         (e.type == Type::KeyPress && e.ch == ' ');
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
  fs::create_directories(out_dir);
  Scratch scratch;
  PrepareStore(store, rec, scratch.Path());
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
    if (next >= rec.events.size()) return;  // the backend then closes the active form
    const platform::RecordedEvent& r = rec.events[next++];
    platform::Event e = r.event;
    e.target = r.form >= 0 ? app.FormAt(r.form) : nullptr;
    if (r.form >= 0 && !e.target) return;  // that form is gone: the event went nowhere
    backend.now_ms = std::max<std::uint64_t>(backend.now_ms, r.ms);
    backend.Post(e);
    after_click = IsClick(e);
  };

  brindock::OpcionesSesion opciones;
  opciones.grabar = false;  // a replay records nothing and saves no screenshots
  opciones.capturas = false;
  const int exit_code = brindock::EjecutaTienda(rec.arguments, std::move(owned), root, opciones);
  // The backend went with the application; `last` holds the screen as it was last seen.
  platform::WritePng((fs::path(out_dir) / "end.png").string(), last);
  std::string bytes;
  WriteBytes(fs::path(out_dir) / "exit-code", std::to_string(exit_code) + "\n");
  for (const char* name : {"SELECT.DAT", "NAME.DAT"}) {
    const fs::path copy = fs::path(out_dir) / name;
    if (ReadBytes(scratch.Path() / "GAME" / name, bytes))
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
    const platform::Recording rec = platform::ReadRecording(args[1]);
    Replay(args[0], rec, args[2]);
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
