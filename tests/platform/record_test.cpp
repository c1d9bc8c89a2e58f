// The recording format: what a recorder writes reads back the same, and bad recordings name
// their line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "platform/base/trace.h"
#include "platform/window/record.h"
#include "support/temp_dir.h"

namespace {

using platform::Event;
using platform::RecordedEvent;

// Six events of different types are formatted, parsed and compared. Between them they use a
// negative coordinate, combined shift bits, a character above 127, a named key and a form number.
TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  platform::Recording header;
  // A space, a percent sign and an empty argument must all survive sharing the one args line.
  header.arguments = {"ZORBALIN", "A ROOM%", ""};
  header.folders = {{"SAVES", true}, {"OLD FOLDER", false}};
  // The length of 3 is given because the bytes hold a zero, at which a plain C string would end.
  // The second file has no bytes at all, which is a different state from a file of zero length.
  header.files = {{"SAVES\\ONE.DAT", std::string("\x01\x00\xff", 3)}, {"SAVES\\TWO.DAT", {}}};
  std::vector<RecordedEvent> events(6);
  events[0].ms = 0;
  events[0].event.type = Event::Type::MouseMove;
  events[0].event.x = -3;
  events[0].event.y = 479;
  events[1].ms = 10;
  events[1].event.type = Event::Type::MouseDown;
  events[1].event.button = platform::MouseButton::Right;
  events[1].event.shift = platform::ssShift | platform::ssCtrl;
  // The same time as the event before: equal times are in order, and only a smaller one is
  // refused.
  events[2].ms = 10;
  events[2].event.type = Event::Type::KeyPress;
  events[2].event.ch = static_cast<char>(0xE9);
  events[3].ms = 11;
  events[3].event.type = Event::Type::KeyDown;
  events[3].event.key = platform::Key::Tab;
  events[3].event.shift = platform::ssShift;
  events[4].ms = 12;
  events[4].event.type = Event::Type::CloseRequest;
  events[4].form = 2;
  events[5].ms = 99;
  events[5].event.type = Event::Type::Quit;
  std::string text = platform::FormatHeader(header);
  for (const RecordedEvent& e : events) text += platform::FormatEvent(e) + "\n";
  std::istringstream in(text);
  const platform::Recording back = platform::ParseRecording(in);
  EXPECT_EQ(back.arguments, header.arguments);
  // The counts are asserted before the elements are indexed, so a short result ends the test
  // instead of reading past the end.
  ASSERT_EQ(back.folders.size(), 2u);
  EXPECT_EQ(back.folders[0].path, "SAVES");
  EXPECT_TRUE(back.folders[0].exists);
  EXPECT_EQ(back.folders[1].path, "OLD FOLDER");
  EXPECT_FALSE(back.folders[1].exists);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].path, "SAVES\\ONE.DAT");
  EXPECT_EQ(back.files[0].bytes, header.files[0].bytes);
  EXPECT_FALSE(back.files[1].bytes.has_value());
  ASSERT_EQ(back.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    // Comparing the formatted lines covers what the writer puts out for each type. A field the
    // writer dropped would be missing on both sides and go unnoticed, so the type here, and the
    // character and the form below, are also checked directly.
    EXPECT_EQ(platform::FormatEvent(back.events[i]), platform::FormatEvent(events[i])) << i;
    EXPECT_EQ(back.events[i].event.type, events[i].event.type) << i;
  }
  EXPECT_EQ(back.events[2].event.ch, static_cast<char>(0xE9));
  EXPECT_EQ(back.events[4].form, 2);
}

// Every case must throw a RecordingError whose message starts with the line number and the fault;
// a text that parses is reported and the loop goes on.
TEST(Recording, BadRecordingsNameTheLine) {
  const std::string head = "brindock-recording 1\nargs ZORBALIN\n";
  struct Caso {
    std::string text;
    std::string error;
  };
  const Caso casos[] = {
      {"", "line 1: empty file"},
      {"brindock recording\n", "line 1: not a brindock recording"},
      {head + "10 jump 1 2\n", "line 3: unknown event 'jump'"},
      {head + "10 move 1\n", "line 3: missing y"},
      {head + "10 move 1 2x\n", "line 3: '2x' is not a valid number"},
      {head + "1e3 move 1 2\n", "line 3: '1e3' is not a valid number"},
      {head + "10 down sideways 1 2\n", "line 3: unknown button 'sideways'"},
      {head + "10 key f13\n", "line 3: unknown key 'f13'"},
      {head + "10 char 256\n", "line 3: '256' is not a valid number"},
      {head + "10 close\n\n# a comment\n9 close\n", "line 6: event out of order"},
      {head + "10 close extra\n", "line 3: unexpected 'extra'"},
      {head + "file A.DAT 0g\n", "line 3: '0g' is not hexadecimal bytes"},
      {head + "folder SAVES maybe\n", "line 3: 'maybe' is not yes or no"},
      {head + "file ..\\..\\notes.txt 41\n", "line 3: '..\\..\\notes.txt' is not a path inside"},
      {head + "folder /etc yes\n", "line 3: '/etc' is not a path inside"},
      {head + "select 00\n", "line 3: unknown event 'select'"},  // an old keyword, unannounced
      {"brindock-recording 1\n10 close\n", "line 2: no args line"},
      {head + "hello\n", "line 3: unknown event 'hello'"},
  };
  for (const Caso& c : casos) {
    std::istringstream in(c.text);
    try {
      platform::ParseRecording(in);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const platform::RecordingError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u)
          << "got: " << e.what() << " for " << c.text;
    }
  }
}

// A recording of an older format named its folders and files by keywords of its own; the
// program that reads it says what they stand for.
TEST(Recording, OlderHeaderLinesReadAsTheProgramNamesThem) {
  std::istringstream in(
      "brindock-recording 1\nargs ZORBALIN\ngame yes\nselect 0102\nname -\n10 close\n");
  // The last field tells how the value is read: true makes the line a folder with yes or no, false
  // a file with hexadecimal bytes, where "-" means that the file did not exist.
  const std::vector<platform::LegacyHeaderLine> legacy = {{"game", "GAME", true},
                                                          {"select", "GAME\\SELECT.DAT", false},
                                                          {"name", "GAME\\NAME.DAT", false}};
  // Only this table makes the old keywords known; without it a "select" line is an unknown event,
  // as in the test above.
  const platform::Recording r = platform::ParseRecording(in, legacy);
  ASSERT_EQ(r.folders.size(), 1u);
  EXPECT_EQ(r.folders[0].path, "GAME");
  EXPECT_TRUE(r.folders[0].exists);
  ASSERT_EQ(r.files.size(), 2u);
  EXPECT_EQ(r.files[0].path, "GAME\\SELECT.DAT");
  EXPECT_EQ(r.files[0].bytes, std::string("\x01\x02", 2));
  EXPECT_EQ(r.files[1].path, "GAME\\NAME.DAT");
  EXPECT_FALSE(r.files[1].bytes.has_value());
  EXPECT_EQ(r.events.size(), 1u);
  // Written back in the current format.
  EXPECT_NE(platform::FormatHeader(r).find("\nfolder GAME yes\nfile GAME\\SELECT.DAT 0102\n"),
            std::string::npos);
}

// A bad token of any length is quoted cut short and with its control bytes escaped.
TEST(Recording, ErrorsQuoteABadTokenCutShort) {
  const std::string head = "brindock-recording 1\nargs ZORBALIN\n";
  // 1 << 20 is 1048576, the byte count the first message must give.
  const std::string huge(1 << 20, 'x');
  struct Caso {
    std::string text;
    std::string error;
  };
  const Caso casos[] = {
      {head + "10 " + huge + "\n",
       "line 3: unknown event 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' (1048576 bytes)"},
      {head + "10 move 1 2 " + huge + "\n", "line 3: unexpected 'xxxx"},
      {head + "10 key \x1b[2J\n", "line 3: unknown key '\\x1B[2J'"},
  };
  for (const Caso& c : casos) {
    std::istringstream in(c.text);
    try {
      platform::ParseRecording(in);
      ADD_FAILURE() << "accepted";
    } catch (const platform::RecordingError& e) {
      const std::string what = e.what();
      // The printed text is limited too, so that a message that was not cut does not put a
      // megabyte into the test output.
      EXPECT_EQ(what.rfind(c.error, 0), 0u) << what.substr(0, 200);
      // The second case matches only the first few characters of the quoted token, so it is this
      // bound that shows the rest was cut.
      EXPECT_LT(what.size(), 120u);
    }
  }
}

// A recording whose last line was cut short (a full disk, a killed program) is read up to its
// last whole line, with a warning; a cut line that still reads is kept; a bad whole line is
// still an error. A session ended by a signal says so last.
TEST(Recording, ACutLastLineEndsTheRecordingAndASignalLineEndsTheSession) {
  const std::string head = "brindock-recording 1\nargs ZORBALIN\n10 move 1 2\n";
  struct Caso {
    std::string text;
    size_t events;
    int signal;
    std::string warning;  // the start of it; empty: none
  };
  // The missing newline is what marks a line as cut. "20 move 3 4" lacks it too but reads whole,
  // so it counts as a second event without a warning. A signal line sets end_signal and is not
  // counted as an event.
  const Caso casos[] = {
      {head + "20 move 3", 1, 0, "line 4: missing y; the line is cut short"},
      {head + "20 do", 1, 0, "line 4: unknown event 'do'; the line is cut short"},
      {head + "2", 1, 0, "line 4: missing event; the line is cut short"},
      {head + "20 move 3 4", 2, 0, ""},
      {head + "20 signal 15\n", 1, 15, ""},
      {head + "20 signal 2\n\n# done\n", 1, 2, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    const platform::Recording r = platform::ParseRecording(in);
    EXPECT_EQ(r.events.size(), c.events);
    EXPECT_EQ(r.end_signal, c.signal);
    EXPECT_EQ(r.warning.rfind(c.warning, 0), 0u) << r.warning;
    // An empty expected text is a prefix of any warning, so the line above cannot show that there
    // was none; this one does.
    EXPECT_EQ(r.warning.empty(), c.warning.empty()) << r.warning;
  }
  // The same short move is an error once its newline is there. Nothing but blanks and comments may
  // follow a signal, 99 is no accepted signal, and a cut first line leaves no header to keep.
  for (const std::string& bad : {head + "20 move 3\n", head + "20 signal 15\n30 move 1 2\n",
                                 head + "20 signal 99\n", std::string("brindock-rec")}) {
    std::istringstream in(bad);
    EXPECT_THROW(platform::ParseRecording(in), platform::RecordingError) << bad;
  }
}

// BRINDOCK_RECORD takes regular files only, without waiting for a FIFO's reader; an existing
// file is replaced whole.
TEST(InputRecorder, OpensRegularFilesOnlyWithoutBlocking) {
  testing_support::TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  platform::Recording header;
  header.arguments = {"ZORBALIN"};
  const auto start = std::chrono::steady_clock::now();
  // A FIFO that nobody reads, a device and a folder: each must be refused with its path in the
  // message. A plain open of the FIFO for writing would wait for a reader that never comes.
  for (const std::string& path : {fifo, std::string("/dev/null"), dir.Path().string()}) {
    try {
      platform::InputRecorder recorder(path, header, 0);
      ADD_FAILURE() << "accepted " << path;
    } catch (const platform::RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Longer than the new recording, so old text left behind its end would show in the comparison.
  const std::string file = dir.Write("rec.txt", std::string(5000, 'z'));
  {
    // Times are written relative to the start given here: 150 - 100 is 50 and 170 - 100 is 70. The
    // inner scope destroys the recorder before the file is read.
    platform::InputRecorder recorder(file, header, 100);
    platform::Event e;
    e.type = platform::Event::Type::Quit;
    recorder.Add(e, -1, 150);
    recorder.AddSignal(15, 170);
  }
  EXPECT_EQ(testing_support::ReadFile(file),
            platform::FormatHeader(header) + "50 quit\n70 signal 15\n");
}

// A disk that fills (here a file size limit): one line on standard error, and what was
// written reads back up to its last whole line.
TEST(InputRecorder, AFailedWriteIsReportedOnceAndTheRecordingStillReads) {
  testing_support::TempDir dir;
  const std::string file = dir / "rec.txt";
  platform::Recording header;
  header.arguments = {"ZORBALIN", "OUTSIDE"};
  // The limit holds for every file the process writes, captured standard error included: a
  // header longer than the report lets the report through whole.
  header.files = {{"SAVES\\A.DAT", std::string(100, 'x')}};
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error the recorder can report.
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  testing::internal::CaptureStderr();
  {
    platform::InputRecorder recorder(file, header, 0);
    // A copy, so that the hard limit stays as it was and the soft one can be raised again
    // afterwards.
    rlimit small = before;
    // The header, three whole lines ("0 move 0 1000\n", 14 bytes each) and 5 bytes of the fourth.
    small.rlim_cur = platform::FormatHeader(header).size() + 3 * 14 + 5;
    setrlimit(RLIMIT_FSIZE, &small);
    platform::Event e;
    e.type = platform::Event::Type::MouseMove;
    // Most of these calls come after the write has failed, which is what makes the single line on
    // standard error worth checking. The first ten lines have one-digit numbers and so the same 14
    // bytes.
    for (int i = 0; i < 100; ++i) {
      e.x = i;
      e.y = 1000 + i;
      recorder.Add(e, -1, static_cast<std::uint64_t>(i));
    }
    setrlimit(RLIMIT_FSIZE, &before);
  }
  const std::string errors = testing::internal::GetCapturedStderr();
  signal(SIGXFSZ, previous);
  EXPECT_EQ(errors.find("brindock: the recording " + file + " could not be written"), 0u) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  const platform::Recording back = platform::ReadRecording(file);
  // The 5 bytes that fit of the fourth line are "3 mov", which does not read as an event: it is
  // dropped and leaves the warning checked below.
  EXPECT_EQ(back.events.size(), 3u);
  EXPECT_FALSE(back.warning.empty());
}

// The platform's channels and those a program registers, by name.
TEST(Trace, ChannelsFromTheVariable) {
  struct Caso {
    const char* value;
    unsigned channels;
    bool warns;
  };
  using namespace platform::trace;
  const Channel rooms = RegisterChannel("rooms");
  const Channel commands = RegisterChannel("commands");
  ASSERT_EQ(RegisterChannel("rooms"), rooms);  // the same name, the same bit
  ASSERT_NE(rooms, 0u);
  // Channels are bits in one mask, so a registered one must not share a bit with another or with
  // the platform's own.
  ASSERT_EQ(rooms & (commands | kFiles | kInput), 0u);
  std::string all_warning;
  // Parsed after both registrations, so that "all" has them to include. The check at the end masks
  // the result, since other channels may be registered in the same process.
  const unsigned all = ParseChannels("all", all_warning);
  // No value and an empty one both turn nothing on, an empty name between commas is skipped, and
  // an unknown name warns but keeps the channels named beside it.
  const Caso casos[] = {
      {nullptr, 0, false},
      {"", 0, false},
      {"rooms", rooms, false},
      {"commands,files", commands | kFiles, false},
      {"input,,rooms", kInput | rooms, false},
      {"rooms,bogus", rooms, true},
  };
  for (const Caso& c : casos) {
    std::string warning;
    EXPECT_EQ(ParseChannels(c.value, warning), c.channels) << (c.value ? c.value : "(null)");
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
  EXPECT_EQ(all & (rooms | commands | kFiles | kInput), rooms | commands | kFiles | kInput);
}

TEST(Trace, LinesGoToStandardErrorOnlyForChannelsTurnedOn) {
  using namespace platform::trace;
  const Channel rooms = RegisterChannel("rooms");
  RegisterContext("last room file line read");
  // The mask is global to the process, so it is kept here and put back before the checks, for the
  // tests that run after this one.
  const unsigned before = g_channels;
  g_channels = rooms;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(rooms, "load SHOP");
  BRINDOCK_TRACE(kInput, "move 1 2");
  // Where prints no line of its own: its file and line number appear in brackets after the next
  // error, behind the label given to RegisterContext.
  Where("rooms\\SHOP.map", 7);
  Error("'x' is not a valid integer value");
  const std::string text = testing::internal::GetCapturedStderr();
  // With every channel off, errors are silent as well as traces, so the second capture must be
  // empty.
  g_channels = 0;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(rooms, "load SHOP");
  Error("nothing");
  const std::string off = testing::internal::GetCapturedStderr();
  g_channels = before;
  EXPECT_EQ(text,
            "brindock trace rooms: load SHOP\n"
            "brindock trace error: 'x' is not a valid integer value (last room file line read: "
            "rooms\\SHOP.map line 7)\n");
  EXPECT_EQ(off, "");
}

}  // namespace
