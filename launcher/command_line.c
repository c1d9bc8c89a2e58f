#include "command_line.h"

// Where the program name ends: at the closing quote when it begins with one (no escapes in
// it), else at the first space or tab.
static const char* skip_program_name(const char* s) {
  if (*s == '"') {
    ++s;
    while (*s && *s != '"') ++s;
    if (*s) ++s;
    return s;
  }
  while (*s && *s != ' ' && *s != '\t') ++s;
  return s;
}

size_t launcher_split_arguments(const char* line, char* text) {
  const char* s = skip_program_name(line);
  char* out = text;
  size_t count = 0;
  for (;;) {
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) break;
    // One argument. `quotes` counts through a run of quotes: 0 outside quoting, 1 inside,
    // 2 just closed; a third quote in a run is a literal one and leaves quoting.
    int quotes = 0;
    while (*s && (quotes == 1 || (*s != ' ' && *s != '\t'))) {
      if (*s == '\\') {
        size_t backslashes = 0;
        while (*s == '\\') ++backslashes, ++s;
        if (*s != '"') {
          while (backslashes--) *out++ = '\\';
          continue;
        }
        for (size_t i = 0; i < backslashes / 2; ++i) *out++ = '\\';
        if (backslashes % 2) {
          *out++ = '"';
          ++s;
          continue;
        }
      }
      if (*s == '"') {
        ++quotes;
        ++s;
        while (*s == '"') {
          if (++quotes == 3) {
            *out++ = '"';
            quotes = 0;
          }
          ++s;
        }
        if (quotes == 2) quotes = 0;
        continue;
      }
      *out++ = *s++;
    }
    *out++ = '\0';
    ++count;
  }
  return count;
}
