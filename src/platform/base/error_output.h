#pragma once
// Lines for standard error that never hold the program up. When standard error is a pipe
// whose reader is slow or stopped (`brindock ... 2>&1 | less`), a line that does not fit is
// dropped and counted instead of waiting; the count is reported with the next line that gets
// through. Safe from any thread: no lock is taken.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes `line` and a line feed. False when the line was dropped.
bool WriteErrorLine(std::string_view line);

// The text with its control characters written as "\xNN", so that data quoted in a line (a
// store's file names, its texts) cannot drive the terminal: bytes below 0x20 and 0x7F, and the
// C1 controls U+0080 to U+009F as UTF-8 (both of their bytes). Everything else is kept.
std::string Printable(std::string_view text);

// Lines dropped since the start.
std::uint64_t DroppedErrorLines();

// Tests: makes the next call look at standard error again (after it was redirected).
void ResetErrorOutput();

}  // namespace platform
