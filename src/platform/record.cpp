/*
 * Turns input events and the settings of a session into a line-based text recording and back.
 * ParseRecording checks the first line, gives each line its own LineReader and passes lines that
 * start with a digit to ParseEvent; FormatHeader and FormatEvent produce the text for
 * InputRecorder. Writer and reader share the marker line and the key table, but the rest of the
 * syntax is spelled out on both sides and has to be changed on both. Malformed input raises
 * RecordingError with the line number.
 */
#include "platform/record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace platform {
namespace {

constexpr const char* kMagic = "brindock-recording 1";

struct KeyName {
  Key key;
  const char* name;
};
// Used in both directions: KeyNameOf searches by key and ParseKey by name, so names must stay
// unique and free of spaces.
constexpr std::array<KeyName, 15> kKeys{{{Key::Up, "up"},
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
                                         {Key::F12, "f12"},
                                         {Key::Other, "other"}}};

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

// A key outside the table is written as "other" and so reads back as Key::Other; which key it was
// is lost.
const char* KeyNameOf(Key key) {
  for (const KeyName& k : kKeys)
    if (k.key == key) return k.name;
  return "other";
}

std::string Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Space and control bytes are escaped because the reader splits at white space, and % because
    // it starts an escape: "a b" becomes a%20b and "50%" becomes 50%25.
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits one line into tokens at white space and converts them. The line number serves only the
// messages of Fail, which throws and so ends the whole parse.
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
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token has to be consumed, so 12x is refused, as is a value that overflows T; low
    // and high themselves are allowed.
    if (ec != std::errc() || end != token.data() + token.size() || value < low || value > high)
      Fail("'" + token + "' is not a valid number");
    return value;
  }
  std::string Unescape(const std::string& token) const {
    if (token == "%") return {};
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
      if (token[i] != '%') {
        out += token[i];
        continue;
      }
      // Two digits must follow: for "%4" at i = 0 the test 2 >= 2 holds and the line is refused,
      // while "%41" passes and gives "A".
      if (i + 2 >= token.size()) Fail("bad escape in '" + token + "'");
      const int hi = HexDigit(token[i + 1]);
      const int lo = HexDigit(token[i + 2]);
      if (hi < 0 || lo < 0) Fail("bad escape in '" + token + "'");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    return out;
  }
  // A lone - means that no value was recorded and gives nullopt. Otherwise each pair of digits is
  // one byte, so 4a6f gives "Jo".
  std::optional<std::string> Bytes(const std::string& token) const {
    if (token == "-") return std::nullopt;
    if (token.size() % 2 != 0) Fail("'" + token + "' is not hexadecimal bytes");
    std::string out;
    for (size_t i = 0; i < token.size(); i += 2) {
      const int hi = HexDigit(token[i]);
      const int lo = HexDigit(token[i + 1]);
      if (hi < 0 || lo < 0) Fail("'" + token + "' is not hexadecimal bytes");
      out += static_cast<char>(hi * 16 + lo);
    }
    return out;
  }

 private:
  int number_;
  std::istringstream in_;
};

MouseButton ParseButton(LineReader& r, const std::string& token) {
  if (token == "left") return MouseButton::Left;
  if (token == "right") return MouseButton::Right;
  if (token == "middle") return MouseButton::Middle;
  r.Fail("unknown button '" + token + "'");
}

Key ParseKey(LineReader& r, const std::string& token) {
  for (const KeyName& k : kKeys)
    if (token == k.name) return k.key;
  r.Fail("unknown key '" + token + "'");
}

// Reads the rest of an event line, the time token having been taken by ParseRecording. The fields
// after the event word are positional; shift= and form= may then follow in any order, and when one
// is repeated the last counts.
RecordedEvent ParseEvent(LineReader& r, const std::string& time_token) {
  RecordedEvent rec;
  rec.ms = r.Number<std::uint64_t>(time_token, 0, UINT64_MAX / 2);
  const std::string kind = r.Need("event");
  Event& e = rec.event;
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
    // The code runs from 0 to 255, and FormatEvent casts back through unsigned char, so byte 233
    // is written as 233 even where char is signed.
    e.ch = static_cast<char>(r.Number<int>(r.Need("character code"), 0, 255));
  } else if (kind == "key") {
    e.type = Event::Type::KeyDown;
    e.key = ParseKey(r, r.Need("key"));
  } else if (kind == "close") {
    e.type = Event::Type::CloseRequest;
  } else if (kind == "quit") {
    e.type = Event::Type::Quit;
  } else {
    r.Fail("unknown event '" + kind + "'");
  }
  std::string token;
  while (r.Next(token)) {
    if (token.rfind("shift=", 0) == 0) {
      e.shift = r.Number<unsigned>(token.substr(6), 0, ssShift | ssAlt | ssCtrl);
    } else if (token.rfind("form=", 0) == 0) {
      rec.form = r.Number<int>(token.substr(5), 0, 1000);
    } else {
      r.Fail("unexpected '" + token + "'");
    }
  }
  return rec;
}

}  // namespace

// The filter to apply before InputRecorder::Add: FormatEvent would write an Expose as a word that
// ParseEvent refuses.
bool IsRecordedInput(const Event& event) {
  return event.type != Event::Type::Expose;
}

Recording ParseRecording(std::istream& in) {
  Recording rec;
  std::string line;
  int number = 0;
  bool have_args = false;
  std::uint64_t last = 0;
  while (std::getline(in, line)) {
    ++number;
    // Allows files with CRLF line ends; otherwise the carriage return would stay on the first line
    // and its comparison would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LineReader r(number, line);
    if (number == 1) {
      if (line != kMagic)
        r.Fail("not a brindock recording (expected \"" + std::string(kMagic) + "\")");
      continue;
    }
    std::string first;
    if (!r.Next(first) || first[0] == '#') continue;  // blank lines and comments
    if (first == "args") {
      have_args = true;
      std::string token;
      while (r.Next(token)) rec.arguments.push_back(r.Unescape(token));
    } else if (first == "game") {
      const std::string v = r.Need("yes or no");
      if (v != "yes" && v != "no") r.Fail("'" + v + "' is not yes or no");
      rec.game_folder = v == "yes";
    } else if (first == "select") {
      rec.select_bytes = r.Bytes(r.Need("bytes"));
    } else if (first == "name") {
      rec.name_bytes = r.Bytes(r.Need("bytes"));
    } else if (!first.empty() && (first[0] >= '0' && first[0] <= '9')) {
      RecordedEvent e = ParseEvent(r, first);
      // Equal times pass, so several events may share a millisecond; only a step back is refused.
      if (e.ms < last)
        r.Fail("event out of order (at " + std::to_string(e.ms) + " ms, after " +
               std::to_string(last) + " ms)");
      last = e.ms;
      rec.events.push_back(e);
    } else {
      r.Fail("unknown event '" + first + "'");
    }
  }
  if (number == 0) throw RecordingError("line 1: empty file, not a brindock recording");
  // After the first line only args is mandatory: without game, select, name or events the
  // recording is accepted and those fields keep their defaults.
  if (!have_args) throw RecordingError("line " + std::to_string(number) + ": no args line");
  return rec;
}

Recording ReadRecording(const std::string& native_path) {
  std::ifstream in(native_path, std::ios::binary);
  if (!in) throw RecordingError("cannot open " + native_path);
  return ParseRecording(in);
}

// Builds the lines ahead of the events. The args line is written even when there are no arguments,
// since ParseRecording insists on it.
std::string FormatHeader(const Recording& header) {
  std::string out = std::string(kMagic) + "\nargs";
  for (const std::string& a : header.arguments) out += " " + Escape(a);
  out += "\ngame ";
  out += header.game_folder ? "yes" : "no";
  out += "\nselect " + (header.select_bytes ? Hex(*header.select_bytes) : std::string("-"));
  out += "\nname " + (header.name_bytes ? Hex(*header.name_bytes) : std::string("-"));
  out += "\n";
  return out;
}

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
      out += "char " + std::to_string(static_cast<unsigned char>(e.ch));
      break;
    case Event::Type::KeyDown:
      out += std::string("key ") + KeyNameOf(e.key);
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
  if (e.shift != 0) out += " shift=" + std::to_string(e.shift);
  if (rec.form >= 0) out += " form=" + std::to_string(rec.form);
  return out;
}

// Empties an existing file at the path and writes the header at once, so that the events from Add
// follow it.
InputRecorder::InputRecorder(const std::string& native_path, const Recording& header,
                             std::uint64_t start_ms)
    : out_(native_path, std::ios::binary | std::ios::trunc), start_ms_(start_ms) {
  if (!out_) throw RecordingError("cannot create the recording " + native_path);
  out_ << FormatHeader(header) << std::flush;
}

// Stores times relative to the start. With a start of 1000, a time of 1250 gives 250; a later 1200
// would give 200 but is raised to 250, which keeps the order ParseRecording demands. A time before
// the start counts as 0, because the unsigned subtraction would wrap to a huge value.
void InputRecorder::Add(const Event& event, int form, std::uint64_t now_ms) {
  RecordedEvent rec;
  rec.event = event;
  rec.form = form;
  // A clock that goes back (it should not) never makes an unreadable file.
  rec.ms = std::max(last_ms_, now_ms >= start_ms_ ? now_ms - start_ms_ : 0);
  last_ms_ = rec.ms;
  // Flushed after each event, so that what was recorded so far is in the file even if the program
  // ends abruptly.
  out_ << FormatEvent(rec) << '\n' << std::flush;
}

}  // namespace platform
