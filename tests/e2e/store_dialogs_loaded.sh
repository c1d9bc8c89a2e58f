#!/usr/bin/env bash
# The question and web-page dialogs opened and closed many times in the real window while
# both processor cores are kept busy: the panel's web button, "no" in the question, again and
# again; then runs that answer yes and choose a page, each ending with that page's exit code.
# Windows come and go quickly here; none of it may end the store.
# Usage: store_dialogs_loaded.sh BUILD_DIR [QUESTIONS [WEB_RUNS]]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_dialogs_loaded.sh BUILD_DIR [QUESTIONS [WEB_RUNS]]}" && pwd)
questions=${2:-${E2E_DIALOG_QUESTIONS:-200}}
web_runs=${3:-${E2E_DIALOG_WEB_RUNS:-12}}
# A server of its own: the journey keeps the focus busy for minutes.
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
e2e_setup "$build"
tienda_prepare "$build" "ROOMW:0000ff:ffff00:008000:N@0,0,100,100"

# Both cores busy for the whole journey.
for _ in 1 2; do
  bash -c 'while :; do :; done' &
  E2E_PIDS+=("$!")
done

web_x=155 web_y=451  # the panel's web button, on the panel shown at the bottom left

# Opens the question from the web button; prints the dialog's window id.
ask_web() {
  local wid=$1
  tienda_hover "$wid" "$web_x" "$web_y" 255,0,0  # the lit panel
  xdotool click 1
  e2e_wait_window '^Dialogo$'
}

e2e_start store "$BRINDOCK" ZORBALIN ROOMW
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
for i in $(seq 1 "$questions"); do
  dlg=$(ask_web "$wid")
  tienda_hover "$dlg" 181 81 200,200,200  # no
  xdotool click 1
  # The dialog is gone and the panel slides back in.
  deadline=$((SECONDS + E2E_TIMEOUT))
  while xdotool search --onlyvisible --name '^Dialogo$' >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "question $i stays open after no"
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended after question $i: $(cat "$E2E_WORK/store.log")"
done
e2e_log "$questions questions answered no"
tienda_hover "$wid" 50 50 255,255,0
xdotool click 1  # command N: nothing
kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after closing, not 0: $(cat "$E2E_WORK/store.log")"

# Each run: web button, yes, a page. Pages 0, 1, 2, 3, 5, 6 give 2, 3, 4, 5, 7, 8.
pages=("20 50 2" "200 50 3" "350 50 4" "200 140 5" "200 230 7" "350 230 8")
for run in $(seq 1 "$web_runs"); do
  read -r px py code <<<"${pages[$(((run - 1) % 6))]}"
  e2e_start store "$BRINDOCK" ZORBALIN ROOMW
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  dlg=$(ask_web "$wid")
  tienda_hover "$dlg" 101 81 200,200,200  # yes
  xdotool click 1
  web=$(e2e_wait_window '^WebForm$')
  tienda_hover "$web" "$px" "$py" 0,200,200
  xdotool click 1
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = "$code" ] ||
    e2e_fail "run $run: exit code $E2E_EXIT, not $code: $(cat "$E2E_WORK/store.log")"
  ! grep -q "X Error" "$E2E_WORK/store.log" || e2e_fail "run $run: $(cat "$E2E_WORK/store.log")"
done
echo "store_dialogs_loaded: ok ($questions questions, $web_runs pages chosen)"
