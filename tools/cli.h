#pragma once
// --help and --version, answered the same way by every tool: to standard output, exit status 0.
// Usage errors stay each tool's own: a usage line on standard error, exit status 2.
#include <cstdio>
#include <cstring>

namespace cli {

// True when the only argument is --help or --version; the answer is then printed and the tool
// ends with exit status 0.
inline bool AnswersStandardOption(int argc, char** argv, const char* name, const char* help) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(help, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", name, BRINDOCK_VERSION);
    return true;
  }
  return false;
}

}  // namespace cli
