#!/usr/bin/env bash
# Windows of the store destroyed by another X client (as `xdotool windowclose` does):
#  1. the screen's window: the store ends as when the window is closed by the system, with the
#     selections written and exit code 0, and no X error reaches Xlib's handler;
#  2. a question's window while it is up: the question ends as closed, the store goes on and
#     paints the room once, and the next question opens in a new window;
#  3. the game menu's window: it ends as closed, and the next W shows the menu in a new window.
# Usage: store_window_taken.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_window_taken.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
destroy="$build/tests/e2e/x_destroy_window"
[ -x "$destroy" ] || e2e_fail "$destroy is not built"
tienda_prepare "$build" "ROOMG:0000ff:ffff00:008000:Q@0,0,300,200|W@320,0,300,200"

wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$1 stays open"
    sleep 0.05
  done
}

check_log() {
  ! grep -q "X Error\|XIO" "$E2E_WORK/store.log" || e2e_fail "$1: $(cat "$E2E_WORK/store.log")"
}

# 1. The screen's window.
rm -f GAME/SELECT.DAT GAME/NAME.DAT
e2e_start store "$BRINDOCK" ZORBALIN ROOMG
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 500 350 0,128,0
"$destroy" "$wid" || e2e_fail "cannot destroy window $wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after the window was destroyed, not 0: $(cat "$E2E_WORK/store.log")"
[ -s GAME/SELECT.DAT ] && [ -s GAME/NAME.DAT ] || e2e_fail "the selections were not written"
check_log "the screen's window"
e2e_log "the screen's window destroyed: exit 0, selections written"

# 2. A question's window, then the next question answered yes.
e2e_start store "$BRINDOCK" ZORBALIN ROOMG
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 10 370 128,128,128
tienda_hover "$wid" 150 100 255,255,0
e2e_watch_start "$wid" 10 370
xdotool click 1
dlg=$(e2e_wait_window '^Dialogo$')
e2e_expect_pixel "$dlg" 3 6 40,0,40
"$destroy" "$dlg" || e2e_fail "cannot destroy the question's window"
e2e_watch_wait 0,128,0
e2e_expect_pixel "$wid" 10 370 128,128,128
sleep 0.6
e2e_watch_stop
e2e_watch_count 0,128,0
[ "$E2E_WATCH_COUNT" = 1 ] ||
  e2e_fail "after the question's window went the room was painted $E2E_WATCH_COUNT times: $(tr '\n' ' ' <"$E2E_WORK/watch.log")"
kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"

# 3. The game menu's window, then the menu again.
tienda_hover "$wid" 450 100 255,255,0
xdotool click 1
menu=$(e2e_wait_window '^Menu Juego$')
e2e_expect_pixel "$menu" 5 5 20,20,80
"$destroy" "$menu" || e2e_fail "cannot destroy the menu's window"
wait_gone '^Menu Juego$'
kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
tienda_hover "$wid" 450 100 255,255,0
xdotool click 1
menu=$(e2e_wait_window '^Menu Juego$')
e2e_expect_pixel "$menu" 5 5 20,20,80
e2e_click_at "$menu" $((26 + 27)) $((418 + 26))  # QUIT
wait_gone '^Menu Juego$'

# The next question comes in a window of its own and answers.
tienda_hover "$wid" 150 100 255,255,0
xdotool click 1
dlg=$(e2e_wait_window '^Dialogo$')
tienda_hover "$dlg" 101 81 200,0,200  # yes
xdotool click 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after yes, not 0: $(cat "$E2E_WORK/store.log")"
check_log "the dialogs' windows"
echo "store_window_taken: ok"
