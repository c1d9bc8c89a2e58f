// What brindock-replay takes from a recording: only the folder and files a session records
// (normalised as the store's resolver takes paths, written without following a link), so
// nothing outside its scratch folder changes whatever the recording or the store's links say;
// only a regular file within the caps on size and line length; and at most --max-shots
// pictures of clicks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "replay/recorded_paths.h"
#include "replay/recording_file.h"
#include "replay/replay.h"
#include "support/fifo.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

// One sample store for the whole suite: no case writes to it (that is what is checked).
class ReplayInput : public testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = std::make_unique<testing_support::SampleStore>(); }
  static void TearDownTestSuite() { sample_.reset(); }
  static fs::path Sample() { return sample_->Path(); }

  // Replays `recording` on `store`, its pictures and files going to dir/replay/out; gives the
  // exit status.
  static int Run(const TempDir& dir, const fs::path& store, const std::string& recording,
                 std::string& err, std::vector<std::string> options = {}) {
    dir.Write("replay/recording.txt", recording);
    options.insert(options.end(), {store.string(), dir / "replay/recording.txt",
                                   (dir.Path() / "replay/out").string()});
    std::ostringstream o, e;
    const int status = replay::Main(options, o, e);
    err = e.str();
    return status;
  }

 private:
  static inline std::unique_ptr<testing_support::SampleStore> sample_;
};

// Every entry under a folder, links not followed, with what tells a change: its kind, its link
// target, its inode, size and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& folder, const fs::path& left_out) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
    const fs::directory_entry& e = *it;
    if (e.path() == left_out) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " +
                       std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
    if (e.is_symlink()) what += " -> " + fs::read_symlink(e.path()).string();
    entries[fs::relative(e.path(), folder).string()] = what;
  }
  return entries;
}

constexpr const char* kSelect = "0100000002000000000000000000000014000000";  // boat 1, board 2
constexpr const char* kName = "414e4100";                                    // "ANA"

std::string Recording(const std::vector<std::string>& header) {
  std::string text = "brindock-recording 1\nargs ZORBALIN\n";
  for (const std::string& line : header) text += line + "\n";
  return text + "1000 move 100 100\n1100 move 200 150\n";
}

const std::vector<std::string> kRecorded = {"folder GAME yes",
                                            std::string("file GAME\\SELECT.DAT ") + kSelect,
                                            std::string("file GAME\\NAME.DAT ") + kName};

TEST_F(ReplayInput, OnlyTheFolderAndFilesASessionRecordsAreMadeAndNeverThroughALink) {
  enum class Plant { Nothing, SoundsOutside, GameOutside, SelectionOutside };
  struct Case {
    const char* what;
    Plant plant;
    std::vector<std::string> header;
    std::string says;  // on standard error; empty: replayed, with the recorded name
  };
  // As the resolver takes them, these are the recorded paths.
  const std::vector<std::string> dotted = {"folder .\\GAME yes",
                                           std::string("file ./game/select.dat ") + kSelect,
                                           std::string("file ./GAME/x/../NAME.DAT ") + kName};
  std::vector<std::string> late = kRecorded;
  late.push_back("file ./rooms/OUTSIDE.map 00");
  const Case cases[] = {
      {"a room file",
       Plant::Nothing,
       {"file ./rooms/OUTSIDE.map 00"},
       "line 3: './rooms/OUTSIDE.map' is not a file that a session records"},
      {"a room file through GAME\\..",
       Plant::Nothing,
       {"file GAME\\..\\rooms\\OUTSIDE.map 00"},
       "line 3: 'GAME\\..\\rooms\\OUTSIDE.map' is not a file that a session records"},
      {"a catalogue index",
       Plant::Nothing,
       {"file ./database/boats/base.dat 00"},
       "line 3: './database/boats/base.dat' is not a file that a session records"},
      {"a new file through GAME/..",
       Plant::Nothing,
       {"file GAME/../misc/planted.txt 00"},
       "line 3: 'GAME/../misc/planted.txt' is not a file that a session records"},
      {"folders in rooms",
       Plant::Nothing,
       {"folder ./rooms/made/by/replay yes"},
       "line 3: './rooms/made/by/replay' is not a folder that a session records (GAME)"},
      {"a sound through a link out of the store",
       Plant::SoundsOutside,
       {"file ./Sonidos/casqui.wav 00"},
       "line 3: './Sonidos/casqui.wav' is not a file that a session records"},
      {"a selection file taken for a folder",
       Plant::Nothing,
       {"folder GAME\\SELECT.DAT yes"},
       "line 3: 'GAME\\SELECT.DAT' is not a folder that a session records"},
      {"a path out of the store",
       Plant::Nothing,
       {"file ../outside/SELECT.DAT 00"},
       "line 3: '../outside/SELECT.DAT' is not a path inside the store"},
      {"a bad line after good ones", Plant::Nothing, late,
       "line 6: './rooms/OUTSIDE.map' is not a file that a session records"},
      {"a bad line after older header lines",
       Plant::Nothing,
       {"game yes", std::string("select ") + kSelect, "folder rooms yes"},
       "line 5: 'rooms' is not a folder that a session records"},
      {"the recorded paths", Plant::Nothing, kRecorded, ""},
      {"the recorded paths written otherwise", Plant::Nothing, dotted, ""},
      {"the store's GAME a link out of it", Plant::GameOutside, kRecorded, ""},
      {"the same, the paths written otherwise", Plant::GameOutside, dotted, ""},
      {"the store's selection file a link out of it", Plant::SelectionOutside, kRecorded, ""},
      {"the same, the paths written otherwise", Plant::SelectionOutside, dotted, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path store = dir.Path() / "store", outside = dir.Path() / "outside";
    fs::create_directories(store);
    fs::create_directories(outside);
    dir.Write("outside/casqui.wav", "RIFF of the outside");
    dir.Write("outside/SELECT.DAT", "the outside's own");
    // The store: the sample store's entries through links, and what the case plants.
    for (const fs::directory_entry& e : fs::directory_iterator(Sample())) {
      const std::string name = e.path().filename().string();
      if ((c.plant == Plant::SoundsOutside && name == "Sonidos") ||
          (c.plant != Plant::Nothing && c.plant != Plant::SoundsOutside && name == "GAME"))
        continue;
      fs::create_symlink(e.path(), store / name);
    }
    if (c.plant == Plant::SoundsOutside) fs::create_symlink("../outside", store / "Sonidos");
    if (c.plant == Plant::GameOutside) fs::create_symlink("../outside", store / "GAME");
    if (c.plant == Plant::SelectionOutside) {
      fs::create_directories(store / "GAME");
      fs::create_symlink(outside / "SELECT.DAT", store / "GAME/SELECT.DAT");
    }
    const auto before = Snapshot(dir.Path(), dir.Path() / "replay");
    const auto sample_before = Snapshot(Sample(), {});
    std::string err;
    const int status = Run(dir, store, Recording(c.header), err);
    EXPECT_EQ(Snapshot(dir.Path(), dir.Path() / "replay"), before);
    EXPECT_EQ(Snapshot(Sample(), {}), sample_before);
    EXPECT_EQ(ReadFile(outside / "SELECT.DAT"), "the outside's own");
    if (c.says.empty()) {
      EXPECT_EQ(status, 0) << err;
      EXPECT_EQ(ReadFile(dir.Path() / "replay/out/exit-code"), "0\n");
      EXPECT_EQ(ReadFile(dir.Path() / "replay/out/NAME.DAT").substr(0, 3), "ANA");
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_NE(err.find("brindock-replay: " + (dir / "replay/recording.txt") + ": " + c.says),
                std::string::npos)
          << err;
      EXPECT_FALSE(fs::exists(dir.Path() / "replay/out/exit-code"));
    }
  }
}

// A recording that names no GAME folder at all replays on a scratch folder without one: the
// store's own is not lent to the replayed session (which would find it a link out of its
// folder, say so and not save), so its saving reaches nothing.
TEST_F(ReplayInput, ARecordingWithoutTheGameFolderSavesNothingAnywhere) {
  TempDir dir;
  ASSERT_TRUE(fs::is_directory(Sample() / "GAME"));
  const auto before = Snapshot(Sample(), {});
  std::string err;
  testing::internal::CaptureStderr();
  const int status = Run(dir, Sample(), Recording({}), err);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(said.find("link out of the store"), std::string::npos) << said;
  EXPECT_EQ(Snapshot(Sample(), {}), before);
  EXPECT_FALSE(fs::exists(dir.Path() / "replay/out/SELECT.DAT"));
}

// A recording made in the program rather than read from a file is held to the same paths.
TEST_F(ReplayInput, ARecordingGivenInProcessIsHeldToTheSamePaths) {
  TempDir dir;
  platform::Recording rec;
  rec.arguments = {"ZORBALIN"};
  rec.folders = {{"GAME", true}};
  rec.files = {{"GAME\\..\\rooms\\OUTSIDE.map", std::string("x")}};
  const auto before = Snapshot(Sample(), {});
  try {
    replay::Replay(Sample().string(), rec, (dir.Path() / "out").string());
    ADD_FAILURE() << "replayed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("is not a file that a session records"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Snapshot(Sample(), {}), before);
}

// The scratch folder's own entries are made, written and read one component at a time, never
// through a link, whoever planted one.
TEST(ReplayScratch, EntriesAreNeverMadeWrittenOrReadThroughALink) {
  enum class Op { MakeFolder, Write, Read };
  struct Case {
    const char* what;
    bool game_a_link;  // else a folder, with SELECT.DAT a link out of it
    Op op;
  };
  const Case cases[] = {
      {"GAME made where a link is", true, Op::MakeFolder},
      {"a file written through a linked GAME", true, Op::Write},
      {"a file written where a link is", false, Op::Write},
      {"a file read through a linked GAME", true, Op::Read},
      {"a file read where a link is", false, Op::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path scratch = dir.Path() / "scratch";
    fs::create_directories(scratch);
    dir.Write("outside/SELECT.DAT", "the outside's own");
    if (c.game_a_link) {
      fs::create_symlink(dir.Path() / "outside", scratch / "GAME");
    } else {
      fs::create_directories(scratch / "GAME");
      fs::create_symlink(dir.Path() / "outside/SELECT.DAT", scratch / "GAME/SELECT.DAT");
    }
    const replay::Below below(scratch.string());
    switch (c.op) {
      case Op::MakeFolder:
        EXPECT_THROW(below.MakeFolder("GAME"), std::runtime_error);
        break;
      case Op::Write:
        EXPECT_THROW(below.WriteFile("GAME\\SELECT.DAT", "replayed"), std::runtime_error);
        break;
      case Op::Read:
        EXPECT_EQ(below.ReadFile("GAME\\SELECT.DAT"), std::nullopt);
        break;
    }
    EXPECT_EQ(ReadFile(dir.Path() / "outside/SELECT.DAT"), "the outside's own");
    EXPECT_EQ(fs::directory_iterator(dir.Path() / "outside")->path().filename(), "SELECT.DAT");
  }
  // And where nothing was planted, as a replay uses them.
  TempDir dir;
  const replay::Below below(dir.Path().string());
  EXPECT_FALSE(below.WriteFile("GAME\\NAME.DAT", "ANA"));  // no GAME folder: nothing saved
  below.MakeFolder("GAME");
  EXPECT_TRUE(below.WriteFile("GAME\\NAME.DAT", "ANA"));
  EXPECT_TRUE(below.WriteFile("GAME\\NAME.DAT", "BO"));  // in place of the first
  EXPECT_EQ(below.ReadFile("GAME\\NAME.DAT"), std::optional<std::string>("BO"));
  EXPECT_EQ(below.ReadFile("GAME\\SELECT.DAT"), std::nullopt);
}

// Files that are not recordings, each refused at once with its own error.
TEST_F(ReplayInput, OnlyARegularFileWithinTheCapsIsRead) {
  TempDir dir;
  fs::create_directories(dir.Path() / "folder");
  // Sparse: the size is there, the disk holds nothing.
  const auto sized = [&](const char* name, off_t size) {
    const std::string path = dir.Write(name, "");
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  };
  const std::string header = "brindock-recording 1\nargs ZORBALIN\n";
  const std::string long_hex(replay::kMaxLineBytes, '0');  // a line one byte over the cap
  struct Case {
    std::string file;
    std::string says;
  };
  const Case cases[] = {
      {"/dev/zero", "not a regular file"},
      {dir / "folder", "not a regular file"},
      {dir / "missing.txt", "cannot open " + (dir / "missing.txt")},
      {sized("huge.txt", off_t{1} << 30), "larger than 64 MiB, the most a recording may hold"},
      {sized("just-over.txt", replay::kMaxRecordingBytes + 1), "larger than 64 MiB"},
      {dir.Write("long.txt", header + "file GAME\\NAME.DAT " + long_hex + "\n1000 move 1 1\n"),
       "line 3: longer than 1 MiB, the most a recording line may hold"},
      {dir.Write("long-last.txt", header + "#" + long_hex), "line 3: longer than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ostringstream o, e;
    EXPECT_EQ(replay::Main({Sample().string(), c.file, (dir.Path() / "out").string()}, o, e), 2);
    EXPECT_NE(e.str().find("brindock-replay: " + c.file + ": " + c.says), std::string::npos)
        << e.str();
    EXPECT_FALSE(fs::exists(dir.Path() / "out"));
  }
}

TEST_F(ReplayInput, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const testing_support::Fifo fifo(dir / "rec.txt");
  std::string err;
  int status = -1;
  EXPECT_TRUE(fifo.EndsWithin(std::chrono::seconds(5), [&] {
    std::ostringstream o, e;
    status = replay::Main({Sample().string(), fifo.Path(), (dir.Path() / "out").string()}, o, e);
    err = e.str();
  }));
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find(fifo.Path() + ": not a regular file"), std::string::npos) << err;
}

// The caps hold what they say: a line of exactly the cap is read (a comment here).
TEST_F(ReplayInput, ALineOfTheLongestLengthIsRead) {
  TempDir dir;
  std::vector<std::string> header = kRecorded;
  header.push_back("#" + std::string(replay::kMaxLineBytes - 1, 'x'));
  std::string err;
  EXPECT_EQ(Run(dir, Sample(), Recording(header), err), 0) << err;
}

TEST_F(ReplayInput, ClicksAreShotUpToTheCap) {
  std::string clicks;
  for (int i = 0; i < 5; ++i) {
    const std::string ms = std::to_string(2000 + 100 * i);
    clicks += ms + " down left 2 2\n" + ms + " up left 2 2\n";
  }
  struct Case {
    std::vector<std::string> options;
    int shots;
  };
  const Case cases[] = {
      {{}, 5}, {{"--max-shots", "2"}, 2}, {{"--max-shots", "0"}, 0}, {{"--max-shots", "5"}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots);
    TempDir dir;
    std::string err;
    ASSERT_EQ(Run(dir, Sample(), Recording(kRecorded) + clicks, err, c.options), 0) << err;
    for (int n = 1; n <= 5; ++n) {
      const std::string name = "replay/out/click-000" + std::to_string(n) + ".png";
      EXPECT_EQ(fs::exists(dir.Path() / name), n <= c.shots) << name;
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "replay/out/end.png"));
    const std::string said = "5 clicks, the first " + std::to_string(c.shots) + " shot";
    EXPECT_EQ(err.find(said) != std::string::npos, c.shots < 5) << err;
  }
  // A count that is not one is bad usage.
  for (const char* bad : {"-1", "x", "", "2x", "99999999999"}) {
    SCOPED_TRACE(bad);
    TempDir dir;
    std::string err;
    EXPECT_EQ(Run(dir, Sample(), Recording(kRecorded), err, {"--max-shots", bad}), 2);
    EXPECT_NE(err.find("usage: brindock-replay"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.Path() / "replay/out"));
  }
}

}  // namespace
