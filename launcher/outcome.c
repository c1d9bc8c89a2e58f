/*
 * Sorts one spawn result into an outcome, testing for values above 255 before reading the rest as
 * exit statuses.
 */
#include "outcome.h"

struct launcher_outcome launcher_outcome_of(unsigned long spawn_result) {
  /* These defaults describe a store that ended, so cases 125 to 127 change only `result`. */
  struct launcher_outcome o = {LAUNCHER_STORE_ENDED, 0, 0};
  if (spawn_result > 255) {
    o.result = LAUNCHER_SHELL_NOT_STARTED;
    o.status = spawn_result;
    return o;
  }
  switch (spawn_result) {
    case LAUNCHER_EXIT_NO_FOLDER:
      o.result = LAUNCHER_NO_FOLDER;
      break;
    case LAUNCHER_EXIT_NOT_RUNNABLE:
      o.result = LAUNCHER_NOT_RUNNABLE;
      break;
    case LAUNCHER_EXIT_NOT_FOUND:
      o.result = LAUNCHER_NOT_FOUND;
      break;
    case 255:
      o.exit_code = -1;
      break;
    default:
      o.exit_code = (int)spawn_result;
  }
  return o;
}
