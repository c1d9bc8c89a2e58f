// The store validator on the generated sample store: clean as generated, and each fault
// planted into a fresh copy is found at its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "check/check.h"
#include "platform/pictures/bitmap.h"
#include "storegen/storegen.h"
#include "support/foreign_clip.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

// Binary mode keeps CR LF pairs and NUL bytes exactly as given, which the planted faults depend
// on. An existing file is emptied first, so a shorter text leaves no tail of the old one.
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Replaces line `number` (from 1) of a CR LF text file.
void ReplaceLine(const fs::path& p, int number, const std::string& text) {
  // Splits the file at its CR LF pairs, swaps one element and joins everything again. The number
  // of lines stays the same, so several calls on one file can use the line numbers of the
  // untouched file, in whatever order. An empty text leaves an empty line rather than removing it.
  std::vector<std::string> lines;
  const std::string bytes = ReadFile(p);
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find("\r\n", at);
    // A last line without CR LF runs to the end of the file. The step of 2 then lands past the end
    // and stops the loop, and a closing CR LF adds no empty line to the list.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  // The assertion leaves only this helper: the file stays as it was and the calling test runs on,
  // already marked as failed. A number below 1 is not caught here, so callers must count from 1.
  ASSERT_LE(static_cast<size_t>(number), lines.size()) << p;
  lines[static_cast<size_t>(number - 1)] = text;
  std::string out;
  // Each line gets a CR LF, so a last line that had none gains one.
  for (const std::string& l : lines) out += l + "\r\n";
  Write(p, out);
}

// A strip font whose top row has `markers` marker pixels after x = 0.
void WriteStripFont(const fs::path& p, int markers) {
  // The loop includes both ends and so sets markers + 1 black pixels, four apart. With 50 markers
  // the bitmap is 204 wide and the pixels stand at x = 0, 4, ... 200, the last one still inside.
  platform::Bitmap font(4 * markers + 4, 12, platform::clWhite);
  for (int k = 0; k <= markers; ++k) font.SetPixel(4 * k, 0, platform::clBlack);
  font.SaveToFile(p.string());
}

// An 8-bit run-length BMP of a few bytes that declares a huge picture.
std::string HugeRlePicture(std::uint32_t width, std::uint32_t height) {
  // The headers are complete and agree with each other, so the declared size is what stands out.
  // For 16384x4096 that is 67,108,864 pixels, a byte each at 8 bits, out of a file of 1080 bytes.
  std::string b = "BM";
  // Writes the lowest byte first, as BMP wants whatever the host's byte order: 1078 goes out as 36
  // 04 00 00.
  const auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&b](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  // File header, info header and a palette of 256 four-byte entries: 14 + 40 + 1024 = 1078, where
  // the pixel data begins. The two bytes of run-length data after it make the file size 1080.
  const std::uint32_t offset = 14 + 40 + 4 * 256;
  u32(offset + 2);  // file size
  u32(0);
  u32(offset);
  u32(40);
  u32(width);
  u32(height);
  u16(1);
  u16(8);
  u32(1);  // RLE8
  u32(2);
  u32(0);
  u32(0);
  u32(256);
  u32(0);
  b.append(4 * 256, '\0');
  // The explicit length is needed because the literal starts with a NUL; without it nothing would
  // be appended.
  b.append("\0\1", 2);  // end of the picture
  return b;
}

// The video stream's frame duration in an AVI file: the stream header's scale and rate.
void SetFrameDuration(std::string& bytes, std::uint32_t scale, std::uint32_t rate) {
  // Finds the first stream header in the file. The check for "vids" below makes sure that this is
  // the video stream, since a sound stream's header carries the same tag.
  const size_t strh = bytes.find("strh");
  ASSERT_NE(strh, std::string::npos);
  // Skips the four-byte tag and the four-byte chunk size to reach the header's fields.
  const size_t data = strh + 8;
  ASSERT_EQ(bytes.compare(data, 4, "vids"), 0);
  for (int i = 0; i < 4; ++i) {
    // Scale sits 20 bytes into the header and rate 24, both little-endian, and a frame lasts scale
    // / rate seconds. The bytes are overwritten in place, so every chunk size in the file still
    // holds.
    bytes[data + 20 + i] = static_cast<char>(scale >> (8 * i));
    bytes[data + 24 + i] = static_cast<char>(rate >> (8 * i));
  }
}

// Streamed into the expectations, which evaluate it only when they fail, so a failure shows the
// whole report.
std::string Describe(const check::Report& r) {
  return check::FormatText(r);
}

// The sample store is generated once for the suite and shared by its tests. A test that plants
// something must do so in its own copy, or the tests after it would see the change.
class StoreCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = std::make_unique<testing_support::SampleStore>(); }
  // Released here rather than when the program's statics are destroyed, so the store does not
  // outlive the suite.
  static void TearDownTestSuite() { sample_.reset(); }
  static inline std::unique_ptr<testing_support::SampleStore> sample_;
};

// Plants nothing and so checks the shared sample directly. It also backs the other tests: as the
// sample gives no problems, whatever they find comes from what they planted.
TEST_F(StoreCheck, GeneratedSampleStoreIsClean) {
  const check::Report report = check::CheckStore(sample_->Path().string());
  // No warnings either: no zone of an ordinary room reaches into the name panel's strip.
  EXPECT_TRUE(report.Clean(true)) << Describe(report);
  // Every room file, its pictures and the fixed files were looked at.
  EXPECT_GT(report.files, static_cast<int>(storegen::SampleLayout().rooms.size()) * 2);
}

// A two-picture clip in CONTAINER with SECONDS of mono sound in SOUND (none when empty).
void WriteForeignClip(const fs::path& p, const std::string& container, const std::string& sound,
                      double seconds, int rate = 22050) {
  // The two frames are fixed, as the faults planted with this differ only in container and sound.
  // An empty encoder name goes with zero seconds, as in the MP4 case.
  fixture::ForeignClip clip;
  clip.container = container;
  clip.frames = 2;
  clip.sound_encoder = sound;
  clip.sound_seconds = seconds;
  clip.sound_rate = rate;
  fixture::WriteForeignClip(p.string(), clip);
}

struct Fault {
  const char* name;
  std::function<void(const fs::path&)> plant;  // on a fresh copy of the sample store
  std::string file;
  int line;
  std::string problem;  // a part of the problem's text
};

// Hands out a reference into the layout, not a copy, so it is valid only as long as that layout
// lives. A layout without catalogues makes at() throw.
const storegen::Catalogue& FirstCatalogue() {
  return storegen::SampleLayout().catalogues.at(0);
}

// The zone ranges in the expected texts end in two ways. The off-screen check gives the last
// pixel: at x 600 with width 176 it says 600-775. The lit-block check stops one pixel earlier: at
// x 232 with width 88 it says 232-318, as 232 + 88 - 2 = 318. Keep them apart when adding a row.
std::vector<Fault> Faults() {
  const auto& cat = FirstCatalogue();
  // Serves both as the path to damage and as the file expected in the report. The lambdas capture
  // it by value because they run after this function has returned.
  const std::string index = "database/" + cat.folder + "/base.dat";
  const std::string item = "database/" + cat.folder + "/size2/" + cat.items.at(1).key + ".grf";
  // Zone k (from 0) of a room file: command on line 4 + 4k, position 5 + 4k, size 6 + 4k.
  return {
      {"entry room deleted", [](const fs::path& s) { fs::remove(s / "rooms/GAME.map"); },
       "rooms/GAME.map", 0, "missing room file of the entry room GAME"},
      {"named room missing",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 8, "T:NULL:NOWHERE"); },
       "rooms/INSIDE.map", 8, "room \"NOWHERE\" has no room file rooms/NOWHERE.map"},
      {"broken number",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 9, "1x0 020"); },
       "rooms/OUTSIDE.map", 9, "zone position: '1x0' is not a valid integer value"},
      {"short size line",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 14, "064 1"); },
       "rooms/OUTSIDE.map", 14, "zone size: '1' is not a valid integer value"},
      {"unknown letter",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 24, "Z:foo"); },
       "rooms/OUTSIDE.map", 24, "unknown command letter \"Z\""},
      {"missing argument",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 4, "O:door"); },
       "rooms/OUTSIDE.map", 4, "command O needs 2 arguments, has 1"},
      {"S without its code",
       [](const fs::path& s) { ReplaceLine(s / "rooms/GAME.map", 16, "S:E:D"); }, "rooms/GAME.map",
       16, "command S needs 3 arguments, has 2"},
      {"S with a bad zone letter",
       [](const fs::path& s) { ReplaceLine(s / "rooms/GAME.map", 16, "S:E:Q:00"); },
       "rooms/GAME.map", 16, "zone letter \"Q\" names no zone: the room has 10 zones"},
      {"panel digit beyond the zones",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 3, "01-9"); },
       "rooms/INSIDE.map", 3, "panel button 4 (\"9\") names no zone: the room has 9 zones"},
      {"empty zone command",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 12, "@"); }, "rooms/INSIDE.map",
       12, "Empty zone command in line 12 of rooms\\INSIDE.map"},
      {"zone off the screen",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 9, "600 020"); },
       "rooms/INSIDE.map", 9, "zone \"B\" (x 600-775, y 20-233) lies partly or wholly outside"},
      {"zone above the screen",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 9, "232 -20"); },
       "rooms/INSIDE.map", 9, "outside the 640x480 screen"},
      {"zone of width zero",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 10, "000 214"); },
       "rooms/INSIDE.map", 10, "zone \"B\" has a width or height of zero or less"},
      {"zone of negative height",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 10, "176 -01"); },
       "rooms/INSIDE.map", 10, "zone \"B\" has a width or height of zero or less"},
      {"hexadecimal position",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 9, "$1F 020"); },
       "rooms/INSIDE.map", 9, "zone position: '$1F' is not a valid integer value"},
      {"room file with line feeds alone",
       [](const fs::path& s) {
         std::string bytes = ReadFile(s / "rooms/INSIDE.map");
         // Erases only the CR of each pair and leaves the LF, so the text is unchanged apart from
         // its line ends. The loop runs until no pair is left.
         for (size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
         Write(s / "rooms/INSIDE.map", bytes);
       },
       "rooms/INSIDE.map", 1, "line feed without a carriage return"},
      {"room picture that is a FIFO",
       [](const fs::path& s) {
         // The picture has to go first, since mkfifo fails on a name that exists.
         fs::remove(s / "rooms/GAME0.grf");
         // Opening a FIFO for reading normally blocks until a writer appears, and none ever does
         // here. The file's kind therefore has to be checked before it is opened, or the test
         // would hang instead of failing.
         ASSERT_EQ(::mkfifo((s / "rooms/GAME0.grf").c_str(), 0600), 0);
       },
       "rooms/GAME0.grf", 0, "not a regular file"},
      {"room file that is a FIFO",
       [](const fs::path& s) {
         // The same swap for a room's text file, so that the rule is tested for more than
         // pictures.
         fs::remove(s / "rooms/_PICKS.map");
         ASSERT_EQ(::mkfifo((s / "rooms/_PICKS.map").c_str(), 0600), 0);
       },
       "rooms/_PICKS.map", 0, "not a regular file"},
      {"catalogue index that is a folder",
       [index](const fs::path& s) {
         // A folder cannot be created while a file holds its name.
         fs::remove(s / index);
         fs::create_directory(s / index);
       },
       index, 0, "not a regular file"},
      {"missing item picture", [item](const fs::path& s) { fs::remove(s / item); }, index, 2,
       "picture " + item + " is missing"},
      {"bad catalogue number",
       [index](const fs::path& s) { ReplaceLine(s / index, 3, "key;name;text;x1;"); }, index, 3,
       "number field: 'x1' is not a valid integer value"},
      {"missing E picture", [](const fs::path& s) { fs::remove(s / "misc/poster.grf"); },
       "rooms/OUTSIDE.map", 8, "picture misc/poster.grf is missing"},
      {"room picture of the wrong size",
       [](const fs::path& s) {
         // A bitmap that loads, so the report must be about its size and not about a failed load.
         platform::Bitmap(320, 240).SaveToFile((s / "rooms/INSIDE1.grf").string());
       },
       "rooms/INSIDE1.grf", 0, "picture is 320x240, must be 640x480"},
      {"dialog picture of the wrong size",
       [](const fs::path& s) {
         // One row too many: the size must match exactly, not just roughly or at least.
         platform::Bitmap(300, 101).SaveToFile((s / "misc/dialogb1.grf").string());
       },
       "misc/dialogb1.grf", 0, "picture is 300x101, must be 300x100"},
      {"picture that is not a BMP",
       [](const fs::path& s) { Write(s / "rooms/GAME.grf", "not a picture"); }, "rooms/GAME.grf", 0,
       "picture does not load"},
      {"strip font with 50 markers",
       [](const fs::path& s) { WriteStripFont(s / "misc/hand.ftf", 50); }, "misc/hand.ftf", 0,
       "strip font has 50 of its 98 cells"},
      {"garbage clip",
       [](const fs::path& s) { Write(s / "rooms/door.anm", "RIFF\x10\0\0\0AVI garbage"); },
       "rooms/door.anm", 0, "clip does not decode"},
      {"missing clip", [](const fs::path& s) { fs::remove(s / "rooms/waves.anm"); },
       "rooms/OUTSIDE.map", 16, "clip rooms/waves.anm is missing"},
      {"missing sound", [](const fs::path& s) { fs::remove(s / "Sonidos/casqui.wav"); },
       "Sonidos/casqui.wav", 0, "missing sound"},
      {"sound without data",
       [](const fs::path& s) {
         // The length is given because the literal holds NULs: 8 bytes of chunk header and the 16
         // bytes of body that the header announces.
         const std::string fmt("fmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0",
                               24);
         // The RIFF size of 0x1c is 28, the 4 bytes of "WAVE" plus the 24 of the format chunk. The
         // sizes agree, so the absent data chunk is what the report must name.
         Write(s / "Sonidos/casqui.wav", std::string("RIFF\x1c\0\0\0WAVE", 12) + fmt);
       },
       "Sonidos/casqui.wav", 0, "sound has no \"data\" chunk"},
      {"room named outside the store",
       [](const fs::path& s) {
         // The name is joined to the rooms folder, so the first ".." leads to the store's root and
         // the second above it. The expected text speaks of leaving the store, not of a missing
         // room file.
         ReplaceLine(s / "rooms/INSIDE.map", 8, "T:NULL:..\\..\\ELSEWHERE");
       },
       "rooms/INSIDE.map", 8, "room file \"rooms\\..\\..\\ELSEWHERE.map\" leaves the store folder"},
      {"E picture outside the store",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 8, "E:..\\..\\poster"); },
       "rooms/OUTSIDE.map", 8, "picture \"misc\\..\\..\\poster.grf\" leaves the store folder"},
      {"clip outside the store",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 16, "V:..\\..\\..\\waves"); },
       "rooms/OUTSIDE.map", 16, "leaves the store folder"},
      {"picture over the size cap",
       [](const fs::path& s) { Write(s / "rooms/GAME.grf", HugeRlePicture(16384, 4096)); },
       "rooms/GAME.grf", 0, "picture declares 16384x4096, over the store's cap"},
      {"clip with a frame of 100,000 s",
       [](const fs::path& s) {
         std::string bytes = ReadFile(s / "rooms/door.anm");
         // A scale of 100000 over a rate of 1 is 100,000 seconds a frame, far past the limit of
         // 10.
         SetFrameDuration(bytes, 100000, 1);
         Write(s / "rooms/door.anm", bytes);
       },
       "rooms/door.anm", 0, "a frame lasts longer than 10 seconds"},
      // The program refuses these clips, so the validator reports them.
      {"clip with AAC sound",
       [](const fs::path& s) { WriteForeignClip(s / "rooms/door.anm", "avi", "aac", 1); },
       "rooms/door.anm", 0, "the sound codec aac is not one the store plays"},
      {"clip with FLAC sound",
       [](const fs::path& s) { WriteForeignClip(s / "rooms/dock.anm", "avi", "flac", 1); },
       "rooms/dock.anm", 0, "the sound codec flac is not one the store plays"},
      {"clip in an MP4 file",
       [](const fs::path& s) { WriteForeignClip(s / "rooms/waves.anm", "mp4", "", 0); },
       "rooms/waves.anm", 0, "clip does not decode"},
      {"clip with 61 minutes of sound",
       [](const fs::path& s) {
         // 61 * 60 = 3660 seconds, just over the hour. The low rate keeps the clip small:
         // 3,660,000 samples instead of about 80.7 million at the default 22050.
         WriteForeignClip(s / "rooms/door.anm", "avi", "adpcm_ima_wav", 61 * 60, 1000);
       },
       "rooms/door.anm", 0, "the sound is longer than one hour"},
      // The zones held against the lit pictures: a zone moved off the block its picture
      // lights, and a zone cut to half its block.
      {"zone moved off its lit block",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 5, "168 150"); },
       "rooms/OUTSIDE.map", 4, "zone \"A\" (x 168-230, y 150-254) lights nothing"},
      {"lit block left without its zone",
       [](const fs::path& s) { ReplaceLine(s / "rooms/OUTSIDE.map", 5, "168 150"); },
       "rooms/OUTSIDE.map", 0, "lit pixels at x 168-230, y 262-366 in rooms/OUTSIDE1.grf"},
      {"zone cut to half its lit block",
       [](const fs::path& s) { ReplaceLine(s / "rooms/INSIDE.map", 10, "088 214"); },
       "rooms/INSIDE.map", 8, "zone \"B\" (x 232-318, y 92-304) lights part of a region"},
      {"unreachable room",
       [](const fs::path& s) { fs::copy_file(s / "rooms/INSIDE.map", s / "rooms/ATTIC.map"); },
       "rooms/ATTIC.map", 0, "no entry room and no O or T command reaches this room"},
  };
}

// Looks for one problem that matches in file, line and text together. Other problems are allowed,
// because a single fault can cause several: a zone moved off its block is reported itself, and so
// is the block left behind. Two rows of the table plant that same fault to look for each.
TEST_F(StoreCheck, FindsEachPlantedFaultAtItsLine) {
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    TempDir copy;
    // Without the recursive option the contents of the subfolders would be left out.
    fs::copy(sample_->Path(), copy.Path(), fs::copy_options::recursive);
    // A failed assertion inside a plant ends only that plant; the check still runs and the loop
    // goes on to the next fault.
    fault.plant(copy.Path());
    const check::Report report = check::CheckStore(copy.Path().string());
    bool found = false;
    for (const check::Problem& p : report.problems)
      found |= p.file == fault.file && p.line == fault.line &&
               p.text.find(fault.problem) != std::string::npos;
    // An expectation rather than an assertion, so one missed fault does not keep the rest from
    // being tried.
    EXPECT_TRUE(found) << Describe(report);
  }
}

// A compiler's rule: a bad line does not hide the faults after it. The program stops at the
// first fault of a room file; the validator lists them all, each at its line.
TEST_F(StoreCheck, ReportsEveryFaultOfARoomFile) {
  TempDir copy;
  fs::copy(sample_->Path(), copy.Path(), fs::copy_options::recursive);
  const fs::path room = copy.Path() / "rooms/OUTSIDE.map";
  ReplaceLine(room, 4, "O:door:NOWHERE");  // a missing room named before ...
  ReplaceLine(room, 5, "abc 262");         // ... a broken line of the same record
  ReplaceLine(room, 10, "074 x");          // a short size field in the next record
  ReplaceLine(room, 16, "V");              // a missing argument further on
  ReplaceLine(room, 24, "");               // an empty command
  const check::Report report = check::CheckStore(copy.Path().string());
  std::vector<std::pair<int, std::string>> found;
  // Only this file's problems are kept, in the order reported; what the damage causes in other
  // files is not under test here.
  for (const check::Problem& p : report.problems)
    if (p.file == "rooms/OUTSIDE.map") found.emplace_back(p.line, p.text);
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "room \"NOWHERE\" has no room file rooms/NOWHERE.map"},
      {5, "zone position: 'abc' is not a valid integer value"},
      {10, "zone size: 'x' is not a valid integer value"},
      {16, "command V needs 1 argument, has 0"},
      {24, "zone command: Empty zone command in line 24 of rooms\\OUTSIDE.map"},
  };
  // Compares whole texts and the order, unlike the table test, which searches for a part. A
  // repeated or additional problem for this file fails it too.
  EXPECT_EQ(found, expected) << Describe(report);
}

// A zone of an ordinary room that reaches into the strip the name panel slides over is a
// warning: the exit status counts it only when asked to be strict. Pop-up rooms have no panel.
TEST_F(StoreCheck, ZonesInThePanelStripAreWarnings) {
  TempDir copy;
  fs::copy(sample_->Path(), copy.Path(), fs::copy_options::recursive);
  // The zone now covers y 322-413 and the strip starts at y 368, so the two share rows 368-413.
  ReplaceLine(copy.Path() / "rooms/OUTSIDE.map", 21, "006 322");  // zone E, the car
  // At y 420-468 this zone lies wholly within the strip's rows, yet no strip warning is expected
  // for it, as the room is a pop-up.
  ReplaceLine(copy.Path() / "rooms/_PICKS.map", 17, "010 420");   // a pop-up's zone D
  const check::Report report = check::CheckStore(copy.Path().string());
  // Moved away from what their lit pictures light, the two zones leave their lit blocks
  // without a zone, and the pop-up's zone lights nothing: warnings too.
  ASSERT_EQ(report.problems.size(), 4u) << Describe(report);
  // The strip warning comes second, between the two rooms' lit-block warnings, so the indexes here
  // and below depend on the order of the report.
  const check::Problem& p = report.problems[1];
  EXPECT_EQ(p.file, "rooms/OUTSIDE.map");
  EXPECT_EQ(p.line, 21);
  EXPECT_TRUE(p.warning);
  EXPECT_EQ(p.text,
            "zone \"E\" (x 6-133, y 322-413) reaches into the name panel's strip (x 0-415, y "
            "368-479): the panel is painted over it when the zone goes unlit");
  // The pixel count is of lit pixels, not of the box around them. The first region fills its box,
  // 127 * 91 = 11557; the second has 7036 in a box of 149 * 49 = 7301.
  const std::pair<int, const char*> lit[] = {
      {0, "lit, but no zone: a region of 11557 lit pixels at x 476-602, y 384-474"},
      {2, "lit, but no zone: a region of 7036 lit pixels at x 400-548, y 356-404"},
      {3, "zone \"D\" (x 10-158, y 420-468) lights nothing"}};
  for (const auto& [index, text] : lit) {
    EXPECT_TRUE(report.problems[static_cast<size_t>(index)].warning);
    EXPECT_NE(report.problems[static_cast<size_t>(index)].text.find(text), std::string::npos)
        << Describe(report);
  }
  // The same four warnings pass the plain check and fail the strict one, while the error count
  // stays at zero.
  EXPECT_TRUE(report.Clean());
  EXPECT_FALSE(report.Clean(true));
  EXPECT_EQ(report.Errors(), 0);
  EXPECT_EQ(report.Warnings(), 4);
}

// The report is built by hand, so the formatting is tested without a store.
TEST(StoreCheckReport, TextAndJson) {
  check::Report report;
  report.files = 4;
  report.problems = {{"rooms/A.map", 7, "unknown command letter \"Z\""},
                     {"misc/hand.ftf", 0, "caf\xe9 \\ tab\t"}};
  EXPECT_EQ(check::FormatText(report),
            "rooms/A.map:7: unknown command letter \"Z\"\n"
            "misc/hand.ftf: caf\xe9 \\ tab\t\n"
            "2 problems in 4 files\n");
  // JSON must be valid UTF-8, so the lone byte E9 becomes the pair C3 A9. The tab and the
  // backslash, which the text form passes through, are escaped here.
  EXPECT_EQ(
      check::FormatJson(report),
      "{\"problems\": [\n"
      "  {\"file\": \"rooms/A.map\", \"line\": 7, \"problem\": \"unknown command letter "
      "\\\"Z\\\"\", \"warning\": false},\n"
      "  {\"file\": \"misc/hand.ftf\", \"line\": 0, \"problem\": \"caf\xc3\xa9 \\\\ tab\\u0009\", "
      "\"warning\": false}\n"
      "], \"files\": 4, \"summary\": \"2 problems in 4 files\"}\n");
  // A warning counts among the problems and is then named in brackets: 3 problems, of which 1
  // warning.
  report.problems.push_back({"rooms/B.map", 9, "zone \"A\" reaches into", true});
  EXPECT_EQ(check::FormatText(report),
            "rooms/A.map:7: unknown command letter \"Z\"\n"
            "misc/hand.ftf: caf\xe9 \\ tab\t\n"
            "rooms/B.map:9: warning: zone \"A\" reaches into\n"
            "3 problems in 4 files (1 warning)\n");
  // Cuts the report back to its first entry to test the singular; the file count does not change
  // with it.
  report.problems.resize(1);
  EXPECT_EQ(check::Summary(report), "1 problem in 4 files");
  report.problems.clear();
  EXPECT_EQ(check::Summary(report), "no problems in 4 files");
  EXPECT_EQ(check::FormatJson(report),
            "{\"problems\": [], \"files\": 4, \"summary\": \"no problems in 4 files\"}\n");
}

}  // namespace

namespace {

// Store data quoted in a report never reaches a terminal as a control sequence.
TEST(StoreCheckReport, ControlCharactersOfStoreDataAreEscaped) {
  check::Report report;
  report.files = 1;
  // Covers ESC, BEL and DEL, a C1 control as a bare byte and as a UTF-8 pair, and characters that
  // must survive. The closing NUL is added as a char, since inside the literal it would end the
  // string early.
  report.problems = {
      {"rooms/\x1b]2;pwned\x07.map", 3, "unknown room \"\x1b[2J\x1b[31mRED\x7f\""},
      {"misc/a.ftf", 0, std::string("C1 \x9d and \xc2\x9b[2J, caf\xe9 \xe2\x80\x9c, tab\t") + '\0'},
  };
  // The byte 9D alone is escaped, but 9C stays where it belongs to the three-byte character E2 80
  // 9C. Of the pair C2 9B only the second byte is escaped, which is enough to break up the control
  // character. A tab passes.
  EXPECT_EQ(check::FormatText(report),
            "rooms/\\x1B]2;pwned\\x07.map:3: unknown room \"\\x1B[2J\\x1B[31mRED\\x7F\"\n"
            "misc/a.ftf: C1 \\x9D and \xc2\\x9B[2J, caf\xe9 \xe2\x80\x9c, tab\t\\x00\n"
            "2 problems in 1 file\n");
  const std::string json = check::FormatJson(report);
  for (const char c : json) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the comparison with
    // 0x20.
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u >= 0x20 || c == '\n') << static_cast<int>(u);
    EXPECT_NE(u, 0x7F);
  }
  EXPECT_NE(json.find("\\u001b]2;pwned\\u0007"), std::string::npos) << json;
  // Here each byte is read as a Windows-1252 character: C2 becomes C3 82 and 9B becomes E2 80 BA.
  // 9D has no character in that set and so is written as an escape.
  EXPECT_NE(json.find("C1 \\u009d and \xc3\x82\xe2\x80\xba[2J"), std::string::npos) << json;
  EXPECT_NE(json.find("RED\\u007f"), std::string::npos) << json;
  // C2 9D would be the control character U+009D in UTF-8. The loop above cannot notice it, as both
  // bytes are over 0x7F.
  EXPECT_EQ(json.find("\xc2\x9d"), std::string::npos);
}

}  // namespace
