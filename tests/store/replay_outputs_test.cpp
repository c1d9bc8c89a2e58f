// What brindock-replay writes and how it ends: outputs made new (never through a link planted
// in the output folder), the signal that ended a recorded session, a recording cut short, and
// its own end on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/entrada.h"
#include "platform/base/signals.h"
#include "platform/headless/headless_backend.h"
#include "platform/window/record.h"
#include "replay/replay.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::Event;
using testing_support::ReadFile;

// A recording of `moves` pointer moves on the sample store, and then `tail` as it stands.
std::string Recording(int moves, const std::string& tail = "") {
  platform::Recording header;
  header.arguments = {"ZORBALIN"};
  // As the store writes it: the GAME folder and its two files, missing (five header lines).
  header.folders = {{"GAME", true}};
  header.files = {{"GAME\\SELECT.DAT", {}}, {"GAME\\NAME.DAT", {}}};
  std::string text = platform::FormatHeader(header);
  for (int i = 0; i < moves; ++i) {
    platform::RecordedEvent r;
    r.ms = 1000 + static_cast<std::uint64_t>(i);
    r.event.type = Event::Type::MouseMove;
    r.event.x = 100 + i % 400;
    r.event.y = 100 + i % 300;
    text += platform::FormatEvent(r) + "\n";
  }
  return text + tail;
}

TEST(ReplayOutputs, LinksPlantedInTheOutputFolderAreReplacedNeverWrittenThrough) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  testing_support::TempDir victims;
  const fs::path out = dir.Path() / "out";
  fs::create_directories(out);
  const char* names[] = {"exit-code",      "boxes.txt",  "end.png",
                         "click-0001.png", "SELECT.DAT", "NAME.DAT"};
  for (const char* name : names) {
    victims.Write(name, "victim");
    fs::create_symlink(victims.Path() / name, out / name);
  }
  // Three moves and a click where nothing is.
  std::ofstream(dir.Path() / "rec.txt") << Recording(3, "2000 down left 2 2\n2100 up left 2 2\n");
  std::ostringstream o, e;
  ASSERT_EQ(
      replay::Main({sample.Path().string(), (dir.Path() / "rec.txt").string(), out.string()}, o, e),
      0)
      << e.str();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadFile(victims.Path() / name), "victim");
    EXPECT_FALSE(fs::is_symlink(out / name));
  }
  EXPECT_EQ(ReadFile(out / "exit-code"), "0\n");
}

// A session ended by SIGTERM records it, and its replay ends with the same exit code.
TEST(ReplayOutputs, ASessionEndedByASignalReplaysWithItsExitCode) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  const std::string grabacion = (dir.Path() / "rec.txt").string();
  ::setenv("BRINDOCK_RECORD", grabacion.c_str(), 1);
  auto backend = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend* b = backend.get();
  int idle = 0;
  b->on_idle = [&] {
    Event e;
    e.type = Event::Type::MouseMove;
    e.x = 200 + idle;
    e.y = 200;
    if (++idle < 5)
      b->Post(e);
    else
      platform::RequestStop(SIGTERM);
  };
  const int code = brindock::EjecutaTienda({"ZORBALIN"}, std::move(backend),
                                           brindock::TiendaEn(sample.Path().string() + "/"));
  ::unsetenv("BRINDOCK_RECORD");
  EXPECT_EQ(code, 143);
  const std::string text = ReadFile(grabacion);
  EXPECT_NE(text.find(" signal 15\n"), std::string::npos) << text;

  std::ostringstream o, e;
  ASSERT_EQ(replay::Main({sample.Path().string(), grabacion, (dir.Path() / "out").string()}, o, e),
            0)
      << e.str();
  EXPECT_EQ(ReadFile(dir.Path() / "out/exit-code"), "143\n");
  EXPECT_FALSE(platform::StopRequested());
}

TEST(ReplayOutputs, ARecordingCutShortIsReplayedUpToItsLastWholeLineWithAWarning) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  const std::string rec = (dir.Path() / "rec.txt").string();
  std::ofstream(rec) << Recording(4, "2000 mo");
  std::ostringstream o, e;
  ASSERT_EQ(replay::Main({sample.Path().string(), rec, (dir.Path() / "out").string()}, o, e), 0)
      << e.str();
  EXPECT_NE(e.str().find("brindock-replay: " + rec +
                         ": line 10: unknown event 'mo'; the line is cut short"),
            std::string::npos)
      << e.str();
  EXPECT_EQ(ReadFile(dir.Path() / "out/exit-code"), "0\n");
}

// SIGTERM to a replay in progress: it ends with 143 and leaves no scratch folder behind.
TEST(ReplayOutputs, SigtermRemovesTheScratchFolder) {
  testing_support::SampleStore sample;
  testing_support::TempDir dir;
  const fs::path tmp = dir.Path() / "tmp";
  fs::create_directories(tmp);
  const std::string rec = (dir.Path() / "rec.txt").string();
  std::ofstream(rec) << Recording(400000);
  const pid_t child = fork();
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    std::ostringstream o, e;
    _exit(replay::Main({sample.Path().string(), rec, (dir.Path() / "out").string()}, o, e));
  }
  // Once the scratch folder is there and the replay under way.
  const auto start = std::chrono::steady_clock::now();
  bool seen = false;
  while (!seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    for (const auto& entry : fs::directory_iterator(tmp))
      if (entry.path().filename().string().rfind("brindock-replay-", 0) == 0) seen = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(seen);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 143);
  EXPECT_TRUE(fs::is_empty(tmp));
  EXPECT_FALSE(fs::exists(dir.Path() / "out/exit-code"));
}

}  // namespace
