// Controller presses in recordings: every button is written and read back, and a bad one is
// refused naming its line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/window/record.h"

namespace {

using platform::Event;
using platform::PadButton;

// Each button goes through FormatEvent and is compared with its exact line, then all the lines are
// parsed together, so a wrong name shows at the writer and a disagreement between writer and
// reader shows at the reader.
TEST(PadRecording, EveryControllerPressReadsBackAsWritten) {
  const std::pair<PadButton, const char*> buttons[] = {{PadButton::A, "a"},
                                                       {PadButton::B, "b"},
                                                       {PadButton::LeftShoulder, "leftshoulder"},
                                                       {PadButton::RightShoulder, "rightshoulder"},
                                                       {PadButton::Up, "up"},
                                                       {PadButton::Down, "down"},
                                                       {PadButton::Left, "left"},
                                                       {PadButton::Right, "right"}};
  platform::Recording header;
  header.arguments = {"ZORBALIN"};
  std::string text = platform::FormatHeader(header);
  std::uint64_t ms = 0;
  for (const auto& [button, name] : buttons) {
    platform::RecordedEvent r;
    // The running time is raised before it is stored, so the eight presses get 5, 10, ... 40.
    // Times must not go backwards in a recording, and these stay below the 100 of the key line
    // added after the loop.
    r.ms = ms += 5;
    r.event.type = Event::Type::PadPress;
    r.event.pad = button;
    const std::string line = platform::FormatEvent(r);
    EXPECT_EQ(line, std::to_string(ms) + " pad " + name);
    text += line + "\n";
  }
  text += "100 key tab shift=1\n";  // keys and presses mix
  std::istringstream in(text);
  const platform::Recording back = platform::ParseRecording(in);
  // One event more than the buttons, for the key line. An ASSERT, because the loop below indexes
  // the events by button.
  ASSERT_EQ(back.events.size(), std::size(buttons) + 1);
  for (size_t i = 0; i < std::size(buttons); ++i) {
    EXPECT_EQ(back.events[i].event.type, Event::Type::PadPress) << i;
    EXPECT_EQ(back.events[i].event.pad, buttons[i].first) << i;
  }
  EXPECT_EQ(back.events.back().event.type, Event::Type::KeyDown);
}

TEST(PadRecording, AnUnknownOrMissingButtonNamesTheLine) {
  const std::string head = "brindock-recording 1\nargs ZORBALIN\n";
  const std::pair<std::string, std::string> cases[] = {
      {head + "10 pad x\n", "line 3: unknown controller button 'x'"},
      {head + "10 pad\n", "line 3: missing controller button"},
      {head + "10 pad a b\n", "line 3: unexpected 'b'"},
  };
  for (const auto& [text, error] : cases) {
    std::istringstream in(text);
    try {
      platform::ParseRecording(in);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const platform::RecordingError& e) {
      // With position 0, rfind matches only at the start, so this is a prefix test and the message
      // may go on after the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
