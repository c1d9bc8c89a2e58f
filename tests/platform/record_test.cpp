// The recording format: what a recorder writes reads back the same, and bad recordings name
// their line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/record.h"
#include "platform/trace.h"

namespace {

using platform::Event;
using platform::RecordedEvent;

TEST(Recording, WhatIsWrittenReadsBackTheSame) {
  platform::Recording header;
  header.arguments = {"ZORBALIN", "A ROOM%", ""};
  header.game_folder = true;
  header.select_bytes = std::string("\x01\x00\xff", 3);
  std::vector<RecordedEvent> events(6);
  events[0].ms = 0;
  events[0].event.type = Event::Type::MouseMove;
  events[0].event.x = -3;
  events[0].event.y = 479;
  events[1].ms = 10;
  events[1].event.type = Event::Type::MouseDown;
  events[1].event.button = platform::MouseButton::Right;
  events[1].event.shift = platform::ssShift | platform::ssCtrl;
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
  EXPECT_TRUE(back.game_folder);
  EXPECT_EQ(back.select_bytes, header.select_bytes);
  EXPECT_FALSE(back.name_bytes.has_value());
  ASSERT_EQ(back.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(platform::FormatEvent(back.events[i]), platform::FormatEvent(events[i])) << i;
    EXPECT_EQ(back.events[i].event.type, events[i].event.type) << i;
  }
  EXPECT_EQ(back.events[2].event.ch, static_cast<char>(0xE9));
  EXPECT_EQ(back.events[4].form, 2);
}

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
      {head + "select 0g\n", "line 3: '0g' is not hexadecimal bytes"},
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

TEST(Trace, ChannelsFromTheVariable) {
  struct Caso {
    const char* value;
    unsigned channels;
    bool warns;
  };
  using namespace platform::trace;
  const Caso casos[] = {
      {nullptr, 0, false},
      {"", 0, false},
      {"rooms", kRooms, false},
      {"commands,files", kCommands | kFiles, false},
      {"input,,rooms", kInput | kRooms, false},
      {"all", kRooms | kCommands | kFiles | kInput, false},
      {"rooms,bogus", kRooms, true},
  };
  for (const Caso& c : casos) {
    std::string warning;
    EXPECT_EQ(ParseChannels(c.value, warning), c.channels) << (c.value ? c.value : "(null)");
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
}

TEST(Trace, LinesGoToStandardErrorOnlyForChannelsTurnedOn) {
  using namespace platform::trace;
  const unsigned before = g_channels;
  g_channels = kRooms;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(kRooms, "load SHOP");
  BRINDOCK_TRACE(kInput, "move 1 2");
  Where("rooms\\SHOP.map", 7);
  Error("'x' is not a valid integer value");
  const std::string text = testing::internal::GetCapturedStderr();
  g_channels = 0;
  testing::internal::CaptureStderr();
  BRINDOCK_TRACE(kRooms, "load SHOP");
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
