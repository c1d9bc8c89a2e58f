#ifndef BRINDOCK_LAUNCHER_OUTCOME_H
#define BRINDOCK_LAUNCHER_OUTCOME_H
// What the launcher makes of the value Wine's __wine_unix_spawnvp returns after waiting for the
// shell that runs the store (see launcher.c for the shell's script). Plain C, tested natively.

#ifdef __cplusplus
extern "C" {
#endif

enum launcher_result {
  LAUNCHER_STORE_ENDED,       // the store ran and ended with `exit_code`
  LAUNCHER_NO_FOLDER,         // the shell could not enter the store's folder
  LAUNCHER_NOT_RUNNABLE,      // the store program was found but could not be run
  LAUNCHER_NOT_FOUND,         // no store program at the place tried
  LAUNCHER_SHELL_NOT_STARTED  // the shell itself did not start: `status` is Wine's NTSTATUS
};

struct launcher_outcome {
  enum launcher_result result;
  int exit_code;         // for LAUNCHER_STORE_ENDED: what the launcher ends with
  unsigned long status;  // for LAUNCHER_SHELL_NOT_STARTED
};

// The shell's own exit statuses for the store not started (POSIX gives 126 and 127 for a
// command that cannot run or is not found; 125 is the script's, for the folder). The store
// never ends with these.
enum {
  LAUNCHER_EXIT_NO_FOLDER = 125,
  LAUNCHER_EXIT_NOT_RUNNABLE = 126,
  LAUNCHER_EXIT_NOT_FOUND = 127
};

// `spawn_result`: a wait status (0-255; a store ended by a signal is 128 + the signal, as the
// shell reports it) or an NTSTATUS when the shell could not be started. 255, the store's -1 as
// a Unix parent sees it, becomes -1 again.
struct launcher_outcome launcher_outcome_of(unsigned long spawn_result);

#ifdef __cplusplus
}
#endif

#endif
