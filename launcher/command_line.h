#ifndef BRINDOCK_LAUNCHER_COMMAND_LINE_H
#define BRINDOCK_LAUNCHER_COMMAND_LINE_H
// The arguments of a Windows command line, as a program started with it receives them.
// Plain C with no Windows headers, so that the build's own compiler can test it.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Splits `line` (a whole command line, program name first) by the rules of CommandLineToArgvW,
// byte by byte: spaces and tabs separate arguments outside quotes; 2n backslashes before a
// quote give n backslashes and a quote that opens or closes quoting, 2n+1 give n backslashes
// and a literal quote; other backslashes are literal; in a run of quotes every third one is a
// literal quote. The program name (the first argument) is skipped. Each other argument is
// written to `text`, ended by a 0 byte, one after another; `text` needs strlen(line) + 1
// bytes. Returns the number of arguments written. Every byte other than space, tab, quote and
// backslash is copied unchanged, so the arguments keep the line's code page.
size_t launcher_split_arguments(const char* line, char* text);

#ifdef __cplusplus
}
#endif

#endif
