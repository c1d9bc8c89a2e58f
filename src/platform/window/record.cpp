/*
 * Reads and writes input recordings as text: a header with arguments, folders and files, then one
 * line for each event with its time in milliseconds. ParseRecording goes through a stream line by
 * line and gives each line to a LineReader, which puts the line number into its errors.
 * FormatHeader and FormatEvent produce the text, using the same name tables as the parser, so a
 * change of format has to be made on both sides. InputRecorder writes the header when it is
 * constructed and then appends lines, with times counted from its start.
 */
#include "platform/window/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/base/error_output.h"
#include "platform/files/new_file.h"
#include "platform/files/paths.h"

namespace platform {
namespace {

// The first line is compared with this as a whole, so changing it makes existing recordings
// unreadable.
constexpr const char* kMagic = "brindock-recording 1";

struct KeyName {
  Key key;
  const char* name;
};
// Used in both directions, by KeyNameOf and ParseKey. The names are part of the file format, and a
// new Key needs an entry here, or it would be written as "other" and come back as Key::Other.
constexpr std::array<KeyName, 17> kKeys{{{Key::Up, "up"},
                                         {Key::Down, "down"},
                                         {Key::Left, "left"},
                                         {Key::Right, "right"},
                                         {Key::Home, "home"},
                                         {Key::End, "end"},
                                         {Key::Delete, "delete"},
                                         {Key::Backspace, "backspace"},
                                         {Key::Enter, "enter"},
                                         {Key::Escape, "escape"},
                                         {Key::Tab, "tab"},
                                         {Key::F2, "f2"},
                                         {Key::F5, "f5"},
                                         {Key::F6, "f6"},
                                         {Key::F7, "f7"},
                                         {Key::F12, "f12"},
                                         {Key::Other, "other"}}};

struct PadName {
  PadButton button;
  const char* name;
};
// Searched both ways as well, by PadNameOf when writing and by ParsePad when reading.
constexpr std::array<PadName, 8> kPads{{{PadButton::A, "a"},
                                        {PadButton::B, "b"},
                                        {PadButton::LeftShoulder, "leftshoulder"},
                                        {PadButton::RightShoulder, "rightshoulder"},
                                        {PadButton::Up, "up"},
                                        {PadButton::Down, "down"},
                                        {PadButton::Left, "left"},
                                        {PadButton::Right, "right"}}};

const char* PadNameOf(PadButton button) {
  for (const PadName& p : kPads)
    if (p.button == button) return p.name;
  return "a";
}

const char* ButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      return "middle";
  }
  return "left";
}

const char* KeyNameOf(Key key) {
  for (const KeyName& k : kKeys)
    if (k.key == key) return k.name;
  return "other";
}

// Makes any text a single token, since the reader splits lines at white space: "a b%" becomes
// "a%20b%25". As a % in the text is itself escaped, a lone % cannot be confused with real content.
std::string Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up give a valid index into hex: 0xE9 becomes %E9.
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out.empty() ? "%" : out;  // a lone % is the empty argument
}

std::string Hex(const std::string& bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

// Takes both cases, because Escape writes capitals and Hex writes small letters. -1 marks anything
// else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A token of the file as an error message quotes it: control bytes escaped, and cut short, so
// that a bad line of any length gives a message of a line.
std::string Quoted(const std::string& token) {
  // The limit counts the token's bytes before Printable, so the quoted part can come out longer
  // than 40 characters.
  constexpr size_t kShown = 40;
  std::string out = "'" + Printable(std::string_view(token).substr(0, kShown));
  if (token.size() > kShown)
    out += "...' (" + std::to_string(token.size()) + " bytes)";
  else
    out += "'";
  return out;
}

// Reads one line from left to right: Next and Need take the following token, while Number,
// Unescape and Bytes convert a token already taken. Failures leave through Fail, which adds the
// line number.
class LineReader {
 public:
  LineReader(int number, const std::string& line) : number_(number), in_(line) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw RecordingError("line " + std::to_string(number_) + ": " + why);
  }
  bool Next(std::string& token) { return static_cast<bool>(in_ >> token); }
  std::string Need(const char* what) {
    std::string token;
    if (!Next(token)) Fail(std::string("missing ") + what);
    return token;
  }
  template <class T>
  T Number(const std::string& token, T low, T high) const {
    T value{};
    // The whole token must be used up, so "12x" fails, as does a leading plus sign. A number too
    // large for T is reported in ec. Both limits are inclusive.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || value < low || value > high)
      Fail(Quoted(token) + " is not a valid number");
    return value;
  }
  std::string Unescape(const std::string& token) const {
    // Checked before the loop, which would reject a lone % as an incomplete escape.
    if (token == "%") return {};
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
      if (token[i] != '%') {
        out += token[i];
        continue;
      }
      // Both digits must be there: "%4" has size 2 and fails, "%41" has size 3 and gives "A".
      if (i + 2 >= token.size()) Fail("bad escape in " + Quoted(token));
      const int hi = HexDigit(token[i + 1]);
      const int lo = HexDigit(token[i + 2]);
      if (hi < 0 || lo < 0) Fail("bad escape in " + Quoted(token));
      out += static_cast<char>(hi * 16 + lo);
      // Together with the loop's own step this passes all three characters of the escape.
      i += 2;
    }
    return out;
  }
  // A "-" means that there is no file, which is kept apart from any content. Otherwise two digits
  // make a byte: "414a" gives "AJ".
  std::optional<std::string> Bytes(const std::string& token) const {
    if (token == "-") return std::nullopt;
    // An even length also keeps token[i + 1] below inside the token.
    if (token.size() % 2 != 0) Fail(Quoted(token) + " is not hexadecimal bytes");
    std::string out;
    for (size_t i = 0; i < token.size(); i += 2) {
      const int hi = HexDigit(token[i]);
      const int lo = HexDigit(token[i + 1]);
      if (hi < 0 || lo < 0) Fail(Quoted(token) + " is not hexadecimal bytes");
      out += static_cast<char>(hi * 16 + lo);
    }
    return out;
  }

 private:
  int number_;
  std::istringstream in_;
};

// A replay makes these under a folder of its own: a path may not lead out of it.
std::string StorePathOf(LineReader& r, const std::string& path) {
  // Works on the path after unescaping, so "%2Fa" is refused just like "/a".
  if (path.empty() || path[0] == '/' || path[0] == '\\' || !StaysInside(path))
    r.Fail(Quoted(path) + " is not a path inside the store");
  return path;
}

bool YesOrNo(LineReader& r) {
  const std::string v = r.Need("yes or no");
  if (v != "yes" && v != "no") r.Fail(Quoted(v) + " is not yes or no");
  return v == "yes";
}

// Returns a pointer into the caller's vector, or null when the keyword is not listed.
const LegacyHeaderLine* Legacy(const std::vector<LegacyHeaderLine>& legacy,
                               const std::string& keyword) {
  for (const LegacyHeaderLine& line : legacy)
    if (line.keyword == keyword) return &line;
  return nullptr;
}

MouseButton ParseButton(LineReader& r, const std::string& token) {
  if (token == "left") return MouseButton::Left;
  if (token == "right") return MouseButton::Right;
  if (token == "middle") return MouseButton::Middle;
  // Fail does not return, so no value is needed after it; ParseKey and ParsePad end the same way.
  r.Fail("unknown button " + Quoted(token));
}

Key ParseKey(LineReader& r, const std::string& token) {
  for (const KeyName& k : kKeys)
    if (token == k.name) return k.key;
  r.Fail("unknown key " + Quoted(token));
}

PadButton ParsePad(LineReader& r, const std::string& token) {
  for (const PadName& p : kPads)
    if (token == p.name) return p.button;
  r.Fail("unknown controller button " + Quoted(token));
}

// An event line; a "signal" line sets `signal` instead.
RecordedEvent ParseEvent(LineReader& r, const std::string& time_token, int& signal) {
  RecordedEvent rec;
  // Half the range, so the sum of two such times still fits into 64 bits.
  rec.ms = r.Number<std::uint64_t>(time_token, 0, UINT64_MAX / 2);
  const std::string kind = r.Need("event");
  Event& e = rec.event;
  if (kind == "signal") {
    // Starts at 1, because ParseRecording takes a signal of 0 to mean an ordinary event. The line
    // ends after the number: shift and form are not accepted here.
    signal = r.Number<int>(r.Need("signal number"), 1, 64);
    std::string extra;
    if (r.Next(extra)) r.Fail("unexpected " + Quoted(extra));
    return rec;
  }
  constexpr int kMaxCoord = 1 << 20;
  if (kind == "move" || kind == "down" || kind == "up") {
    e.type = kind == "move"   ? Event::Type::MouseMove
             : kind == "down" ? Event::Type::MouseDown
                              : Event::Type::MouseUp;
    if (kind != "move") e.button = ParseButton(r, r.Need("button"));
    e.x = r.Number<int>(r.Need("x"), -kMaxCoord, kMaxCoord);
    e.y = r.Number<int>(r.Need("y"), -kMaxCoord, kMaxCoord);
  } else if (kind == "char") {
    e.type = Event::Type::KeyPress;
    // Read as an int from 0 to 255 and then narrowed, which restores the byte that FormatEvent
    // wrote as unsigned.
    e.ch = static_cast<char>(r.Number<int>(r.Need("character code"), 0, 255));
  } else if (kind == "key") {
    e.type = Event::Type::KeyDown;
    e.key = ParseKey(r, r.Need("key"));
  } else if (kind == "pad") {
    e.type = Event::Type::PadPress;
    e.pad = ParsePad(r, r.Need("controller button"));
  } else if (kind == "close") {
    e.type = Event::Type::CloseRequest;
  } else if (kind == "quit") {
    e.type = Event::Type::Quit;
  } else {
    r.Fail("unknown event " + Quoted(kind));
  }
  std::string token;
  // The optional parts may come in any order, and a repeated one replaces the earlier value. rfind
  // with position 0 only tests the start of the token.
  while (r.Next(token)) {
    if (token.rfind("shift=", 0) == 0) {
      e.shift = r.Number<unsigned>(token.substr(6), 0, ssShift | ssAlt | ssCtrl);
    } else if (token.rfind("form=", 0) == 0) {
      rec.form = r.Number<int>(token.substr(5), 0, 1000);
    } else {
      r.Fail("unexpected " + Quoted(token));
    }
  }
  return rec;
}

}  // namespace

// Expose has to be filtered out before InputRecorder::Add, which does not check for it: ParseEvent
// knows no such event and would refuse the line.
bool IsRecordedInput(const Event& event) {
  return event.type != Event::Type::Expose;
}

Recording ParseRecording(std::istream& in, const std::vector<LegacyHeaderLine>& legacy) {
  // The magic line must come first and an args line must appear somewhere. Header lines are not
  // tied to an order, event times may not go back, and only blank lines and comments may follow a
  // signal.
  Recording rec;
  std::string line;
  int number = 0;
  bool have_args = false;
  std::uint64_t last = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline stops at the end of the file before a line feed only on a line cut short.
    const bool cut = in.eof();
    try {
      // Accepts files whose lines end in a carriage return and a line feed.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      LineReader r(number, line);
      if (number == 1) {
        if (line != kMagic)
          r.Fail("not a brindock recording (expected \"" + std::string(kMagic) + "\")");
        continue;
      }
      std::string first;
      if (!r.Next(first) || first[0] == '#') continue;  // blank lines and comments
      if (rec.end_signal != 0) r.Fail("a line after the signal that ended the session");
      if (first == "args") {
        have_args = true;
        std::string token;
        while (r.Next(token)) rec.arguments.push_back(r.Unescape(token));
      } else if (first == "folder") {
        const std::string path = StorePathOf(r, r.Unescape(r.Need("a folder")));
        rec.folders.push_back({path, YesOrNo(r)});
      } else if (first == "file") {
        const std::string path = StorePathOf(r, r.Unescape(r.Need("a file")));
        rec.files.push_back({path, r.Bytes(r.Need("bytes"))});
      } else if (const LegacyHeaderLine* old = Legacy(legacy, first)) {
        // The path comes from the caller's table, so the line holds nothing but the keyword and
        // the state.
        if (old->folder)
          rec.folders.push_back({old->path, YesOrNo(r)});
        else
          rec.files.push_back({old->path, r.Bytes(r.Need("bytes"))});
      } else if (!first.empty() && (first[0] >= '0' && first[0] <= '9')) {
        int signal = 0;
        RecordedEvent e = ParseEvent(r, first, signal);
        // Equal times are fine, as several events can fall in the same millisecond.
        if (e.ms < last)
          r.Fail("event out of order (at " + std::to_string(e.ms) + " ms, after " +
                 std::to_string(last) + " ms)");
        last = e.ms;
        if (signal != 0)
          rec.end_signal = signal;
        else
          rec.events.push_back(e);
      } else {
        r.Fail("unknown event " + Quoted(first));
      }
    } catch (const RecordingError& e) {
      // Only an error in a last line without its line feed is forgiven, as in "1200 down le"; what
      // was read before it is kept. A bad first line still throws, since nothing then shows that
      // this is a recording. An unterminated last line that parses is kept as usual.
      if (!cut || number == 1) throw;
      rec.warning = std::string(e.what()) + "; the line is cut short: the recording ends before it";
      --number;
      break;
    }
  }
  if (number == 0) throw RecordingError("line 1: empty file, not a brindock recording");
  // The line is required even for a program without arguments; FormatHeader writes a bare "args"
  // then.
  if (!have_args) throw RecordingError("line " + std::to_string(number) + ": no args line");
  return rec;
}

Recording ReadRecording(const std::string& native_path,
                        const std::vector<LegacyHeaderLine>& legacy) {
  std::ifstream in(native_path, std::ios::binary);
  if (!in) throw RecordingError("cannot open " + native_path);
  return ParseRecording(in, legacy);
}

std::string FormatHeader(const Recording& header) {
  // Each part starts with its own line feed and the last one is added at the end, so the header
  // closes with a complete line. The argument "a b" and a missing file x give "args a%20b" and
  // "file x -".
  std::string out = std::string(kMagic) + "\nargs";
  for (const std::string& a : header.arguments) out += " " + Escape(a);
  for (const RecordedFolder& f : header.folders)
    out += "\nfolder " + Escape(f.path) + (f.exists ? " yes" : " no");
  for (const RecordedFile& f : header.files)
    out += "\nfile " + Escape(f.path) + " " + (f.bytes ? Hex(*f.bytes) : std::string("-"));
  out += "\n";
  return out;
}

// The line feed is left to the caller. A left press at 10, 20 after 1500 ms, with Shift held and
// on form 0, gives "1500 down left 10 20 shift=1 form=0".
std::string FormatEvent(const RecordedEvent& rec) {
  const Event& e = rec.event;
  std::string out = std::to_string(rec.ms) + " ";
  switch (e.type) {
    case Event::Type::MouseMove:
      out += "move " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case Event::Type::MouseDown:
    case Event::Type::MouseUp:
      out += e.type == Event::Type::MouseDown ? "down " : "up ";
      out +=
          std::string(ButtonName(e.button)) + " " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case Event::Type::KeyPress:
      // Without the cast, a byte such as 233 could be written as -23, which ParseEvent refuses.
      out += "char " + std::to_string(static_cast<unsigned char>(e.ch));
      break;
    case Event::Type::KeyDown:
      out += std::string("key ") + KeyNameOf(e.key);
      break;
    case Event::Type::PadPress:
      out += std::string("pad ") + PadNameOf(e.pad);
      break;
    case Event::Type::CloseRequest:
      out += "close";
      break;
    case Event::Type::Quit:
      out += "quit";
      break;
    case Event::Type::Expose:
      out += "expose";
      break;
  }
  // Both are left out at their usual values; a negative form stands for none.
  if (e.shift != 0) out += " shift=" + std::to_string(e.shift);
  if (rec.form >= 0) out += " form=" + std::to_string(rec.form);
  return out;
}

InputRecorder::InputRecorder(const std::string& native_path, const Recording& header,
                             std::uint64_t start_ms)
    : path_(native_path), start_ms_(start_ms) {
  // Opened without waiting (a FIFO with no reader would hold the start) and without cutting
  // anything before the file is known to be a regular one.
  int fd;
  // A signal can interrupt the open, which is then simply tried again.
  do {
    fd = ::open(native_path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  // Saved at once, because the stat below may overwrite errno and the message needs the reason the
  // open failed.
  const int open_error = errno;
  file_ = FileHandle(fd);
  struct stat st {};
  if (!file_.Valid()) {
    // A folder, or a FIFO without a reader, already fails to open; stat finds this out and gives
    // the clearer message.
    if (::stat(native_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      throw RecordingError("the recording " + native_path + " is not a regular file");
    throw RecordingError("cannot create the recording " + native_path + ": " +
                         std::strerror(open_error));
  }
  // Asks about the open descriptor rather than the path, so the answer is for the very file that
  // is cut next.
  if (::fstat(file_.Get(), &st) != 0 || !S_ISREG(st.st_mode))
    throw RecordingError("the recording " + native_path + " is not a regular file");
  // O_NONBLOCK was only meant for the open and is taken off again for the writes. The
  // short-circuit keeps errno from the call that failed.
  const int flags = ::fcntl(file_.Get(), F_GETFL);
  if (::ftruncate(file_.Get(), 0) != 0 ||
      (flags >= 0 && ::fcntl(file_.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0))
    throw RecordingError("cannot create the recording " + native_path + ": " +
                         std::strerror(errno));
  Write(FormatHeader(header));
}

void InputRecorder::Write(const std::string& text) {
  // After one failure nothing more is written, as a later line would be joined to a half-written
  // one. Write does not throw for it, so the session goes on.
  if (failed_) return;
  // Cleared first, so that a 0 afterwards means WriteAll failed without a system error, reported
  // as a short write.
  errno = 0;
  if (WriteAll(file_.Get(), text)) return;
  failed_ = true;
  // Taken before the message is built, since building it may change errno.
  const int error = errno;
  const std::string line = "brindock: the recording " + path_ + " could not be written (" +
                           (error ? std::strerror(error) : "short write") + "); it ends here\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

void InputRecorder::Add(const Event& event, int form, std::uint64_t now_ms) {
  RecordedEvent rec;
  rec.event = event;
  rec.form = form;
  // A clock that goes back (it should not) never makes an unreadable file.
  rec.ms = std::max(last_ms_, now_ms >= start_ms_ ? now_ms - start_ms_ : 0);
  // Remembered so that times never decrease, which ParseRecording would refuse. With a start of
  // 5000, an event at 5300 gets 300; one then stamped 5200 would get 200 and is raised to 300.
  last_ms_ = rec.ms;
  Write(FormatEvent(rec) + "\n");
}

// Has to be the last call, because ParseRecording rejects an event after a signal line. The time
// follows the same rule as in Add.
void InputRecorder::AddSignal(int signal, std::uint64_t now_ms) {
  last_ms_ = std::max(last_ms_, now_ms >= start_ms_ ? now_ms - start_ms_ : 0);
  Write(std::to_string(last_ms_) + " signal " + std::to_string(signal) + "\n");
}

}  // namespace platform
