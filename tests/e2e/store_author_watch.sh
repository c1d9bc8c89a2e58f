#!/usr/bin/env bash
# Author mode's watch in the real program:
#  1. Idle, with one file of a watched folder written without end, the store takes a few
#     per cent of a core at most (the watch is read a bounded amount and then rests).
#  2. With the kernel's own limit on inotify watches reached part way (a user namespace of
#     our own, where the limit can be set without touching the machine's), one line on
#     standard error names the folders left out and the limit, not "No space left on device".
# Usage: store_author_watch.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

build=$(cd "${1:?usage: store_author_watch.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
[ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
STORE="$E2E_WORK/store"
cp -R "$build/sample-store" "$STORE"
mkdir -p "$STORE/GAME"

# 1. CPU time (user + system, from /proc) over a few seconds of a writer appending to a file
# of rooms/. Before the watch rested, this took a whole core.
BRINDOCK_AUTHOR=1 e2e_start store "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
sleep 1  # the first room's pause
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
seconds=3
before=$(ticks)
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do echo x >>"$STORE/rooms/notes.txt"; done
used=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
share=$(awk -v t="$used" -v h="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / h / s }')
e2e_log "one file written for ${seconds}s: the store used $used ticks ($share % of a core)"
# The goal is under 5 %; the bound leaves room for a loaded machine's scheduling.
[ $((100 * used / hz / seconds)) -lt 20 ] ||
  e2e_fail "the store used $share % of a core while one file was written"
e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT: $(cat "$E2E_WORK/store.log")"

# 2. The limit at 3: the store folder, rooms/ and misc/ are watched, database/ and its
# catalogues are not.
if unshare -U -r true 2>/dev/null; then
  BRINDOCK_AUTHOR=1 e2e_start limited unshare -U -r sh -c \
    'echo 3 >/proc/sys/user/max_inotify_watches && exec "$0" ZORBALIN' "$STORE/brindock"
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  e2e_close_window "$wid"
  e2e_wait_exit "$pid"
  log="$E2E_WORK/limited.log"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "with the watch limit: exit code $E2E_EXIT: $(cat "$log")"
  lines=$(grep -c '^brindock: not watched for changes' "$log" || true)
  [ "$lines" = 1 ] || e2e_fail "$lines lines about folders not watched: $(cat "$log")"
  grep -q '^brindock: not watched for changes, so saving there reloads nothing: database/, database/[^ ]*/.*: the inotify watch limit (fs.inotify.max_user_watches) is reached$' "$log" ||
    e2e_fail "the line does not name database/ and the limit: $(cat "$log")"
  if grep -q 'rooms/\|misc/\|No space left' "$log"; then e2e_fail "wrong folders or reason: $(cat "$log")"; fi
  e2e_log "with the watch limit at 3: $(grep 'not watched' "$log")"
else
  e2e_log "no user namespace here: the watch limit is checked by the in-process tests only"
fi
echo "store_author_watch: ok"
