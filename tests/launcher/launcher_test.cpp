// The Windows launcher's rules, built natively: how it splits the game's command line, and
// what it makes of the value Wine hands back after the store ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "outcome.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<char> text(line.size() + 1, '\x7f');
  const size_t count = launcher_split_arguments(line.c_str(), text.data());
  std::vector<std::string> arguments;
  const char* p = text.data();
  for (size_t i = 0; i < count; ++i) {
    arguments.emplace_back(p);
    p += arguments.back().size() + 1;
    EXPECT_LE(static_cast<size_t>(p - text.data()), text.size()) << "past the buffer: " << line;
  }
  return arguments;
}

struct SplitCase {
  const char* line;
  std::vector<std::string> arguments;
};

TEST(LauncherCommandLine, SplitsAsWindowsDoes) {
  const SplitCase cases[] = {
      {"STORE.EXE", {}},
      {"STORE.EXE   ", {}},
      {"STORE.EXE ZORBALIN MENUGAME", {"ZORBALIN", "MENUGAME"}},
      {"STORE.EXE \t ZORBALIN\t\tROOMA  ", {"ZORBALIN", "ROOMA"}},
      // The program name: to its closing quote, backslashes and blanks included.
      {"\"C:\\Game Folder\\STORE.EXE\" ZORBALIN", {"ZORBALIN"}},
      {"\"C:\\a b\\\"x y", {"x", "y"}},
      {"C:\\GAME\\STORE.EXE\tZORBALIN", {"ZORBALIN"}},
      // Quotes group blanks and vanish; an empty pair is an empty argument.
      {"S \"two words\" x", {"two words", "x"}},
      {"S a\"b c\"d", {"ab cd"}},
      {"S \"\" x", {"", "x"}},
      {"S \"unclosed tail", {"unclosed tail"}},
      // Backslashes: literal unless before a quote; 2n then a quote give n and a quote mark,
      // 2n+1 give n and a literal quote.
      {"S a\\b c\\\\d", {"a\\b", "c\\\\d"}},
      {"S a\\\"b", {"a\"b"}},
      {"S a\\\\\"b c\"", {"a\\b c"}},
      {"S a\\\\\\\"b", {"a\\\"b"}},
      {"S \"a\\\\\"", {"a\\"}},
      {"S \"C:\\Program Files\\\\\" x", {"C:\\Program Files\\", "x"}},
      // Runs of quotes: every third is a literal quote; inside quoting, "" gives a literal
      // quote and ends the quoting.
      {"S \"\"\"a\"\"\" b", {"\"a\"", "b"}},
      {"S \"a\"\"b c\"", {"a\"b", "c"}},
      {"S \"\"\"\" x", {"\" x"}},  // the fourth quote opens quoting again
      {"S \"\"\"\"\"\" x", {"\"\"", "x"}},
      // Every other byte passes unchanged: the line's code page (here Windows-1252).
      {"S \xc1NGEL \xe9t\xe9 \x80\xff", {"\xc1NGEL", "\xe9t\xe9", "\x80\xff"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.line), c.arguments) << c.line;
}

TEST(LauncherCommandLine, NeverWritesMoreThanTheLineLong) {
  // Each argument's end byte is paid for by a blank or a quote it consumed.
  for (const char* line : {"S a b c d e f", "S \"\" \"\" \"\"", "S\ta\tb", "X \"", "X \\"}) {
    std::vector<char> text(std::strlen(line) + 2, '#');
    launcher_split_arguments(line, text.data());
    EXPECT_EQ(text.back(), '#') << line;
  }
}

TEST(LauncherOutcome, HandsBackTheStoresCodeAndTellsAStartThatFailed) {
  struct Case {
    unsigned long spawn_result;
    launcher_result result;
    int exit_code;
  };
  const Case cases[] = {
      {0, LAUNCHER_STORE_ENDED, 0},
      {1, LAUNCHER_STORE_ENDED, 1},
      {2, LAUNCHER_STORE_ENDED, 2},
      {8, LAUNCHER_STORE_ENDED, 8},
      {20, LAUNCHER_STORE_ENDED, 20},
      {40, LAUNCHER_STORE_ENDED, 40},
      {74, LAUNCHER_STORE_ENDED, 74},
      {143, LAUNCHER_STORE_ENDED, 143},
      {137, LAUNCHER_STORE_ENDED, 137},
      {254, LAUNCHER_STORE_ENDED, 254},
      {255, LAUNCHER_STORE_ENDED, -1},
      {125, LAUNCHER_NO_FOLDER, 0},
      {126, LAUNCHER_NOT_RUNNABLE, 0},
      {127, LAUNCHER_NOT_FOUND, 0},
      {0xC0000034, LAUNCHER_SHELL_NOT_STARTED, 0},
      {256, LAUNCHER_SHELL_NOT_STARTED, 0},
  };
  for (const Case& c : cases) {
    const launcher_outcome o = launcher_outcome_of(c.spawn_result);
    EXPECT_EQ(o.result, c.result) << c.spawn_result;
    if (c.result == LAUNCHER_STORE_ENDED) {
      EXPECT_EQ(o.exit_code, c.exit_code) << c.spawn_result;
    }
    if (c.result == LAUNCHER_SHELL_NOT_STARTED) {
      EXPECT_EQ(o.status, c.spawn_result);
    }
  }
}

}  // namespace
