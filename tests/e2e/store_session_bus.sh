#!/usr/bin/env bash
# The store started where no session bus is known (no DBUS_SESSION_BUS_ADDRESS, no
# XDG_RUNTIME_DIR): SDL's first initialisation has libdbus fork to autolaunch a bus with
# dbus-launch. That fork comes while the store has no thread but the signal watcher: a child
# forked while another thread allocates can inherit a held allocator lock and hang before it
# runs the launcher (as under AddressSanitizer), and the store would wait for it for ever.
# A stand-in dbus-launch on PATH notes the threads of the store that forked it, then fails as a
# missing launcher does; the window still comes up.
# Usage: store_session_bus.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_session_bus.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
tienda_prepare "$build" "ROOMB:0000ff:ffff00:008000:Q@0,0,300,200"

# libdbus runs the installed launcher by its full path before it looks on PATH.
if [ -x /usr/bin/dbus-launch ]; then
  e2e_log "dbus-launch is installed: the stand-in is not run, the fork is not checked here"
  echo "store_session_bus: ok"
  exit 0
fi
mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/dbus-launch" <<EOF
#!/bin/sh
ls "/proc/\$PPID/task" >"$E2E_WORK/launch-threads.\$\$"
exit 1
EOF
chmod +x "$E2E_WORK/bin/dbus-launch"

e2e_start store env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR PATH="$E2E_WORK/bin:$PATH" \
  "$BRINDOCK" ZORBALIN ROOMB
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 500 350 0,128,0

records=("$E2E_WORK"/launch-threads.*)
[ -e "${records[0]}" ] || e2e_fail "no session bus was autolaunched: the fork was not seen"
for record in "${records[@]}"; do
  threads=$(wc -l <"$record")
  [ "$threads" -le 2 ] ||
    e2e_fail "the store forked with $threads threads (threads $(tr '\n' ' ' <"$record"))"
done

e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after the close, not 0: $(cat "$E2E_WORK/store.log")"
echo "store_session_bus: ok"
