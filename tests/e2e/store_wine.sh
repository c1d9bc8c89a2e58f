#!/usr/bin/env bash
# The game run under Wine plays the store through the Windows launcher, in the real window under
# Xvfb. A stand-in game of our own (wine/standin_game.c, 32-bit) does what the game does:
# CreateProcess of the store's executable from the store's folder, a wait, the exit code, then
# GAME\SELECT.DAT and GAME\NAME.DAT. brindock-wine-setup puts the launcher in place of a store
# program in a fresh Wine prefix of the journey's own (one wineboot for every case):
#  1. the window closed: 0, and both files exactly as a native run of the same steps writes them;
#  2. a wrong keyword: -1 (the store's 255), and nothing written;
#  3. MENUGAME, the name and settings changed, PLAY: the game choice, the files holding them;
#  4. a web page chosen (zone command P answered yes): its code, 2;
#  5. SIGTERM to the store: 143, and the files;
#  6. through a stand-in store: every code the store can end with comes back unchanged (a
#     signal as 128 + its number), the arguments as Windows splits them with the bytes of the
#     game's code page, and an installed store (on the PATH) plays the launcher's folder
#     whatever current folder the game gave;
#  7. no store to run, or one that cannot be run: the launcher's box, and 1 once its button is
#     pressed.
# Then the time from the game's CreateProcess to the store's first frame, with and without the
# launcher, beside the floor of an empty Windows program's start and end, medians of 3 runs.
# Usage: store_wine.sh BUILD_DIR
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$E2E_HERE/store_commands.sh"

# A Windows path (drive Z: is the Unix root in a new prefix).
win_path() {
  local p=$1
  printf 'Z:%s' "${p//\//\\}"
}

# Starts the stand-in game on EXE (a Unix path) with the store's arguments ARGS (one string);
# its output and the store's are in $E2E_WORK/NAME.log.
game() {
  local name=$1 exe=$2 args=$3
  e2e_start "$name" "$WINE" "$STANDIN" "$(win_path "$exe")" "$args"
  GAME_PID=$E2E_PID
}

# Waits for the stand-in game; sets GAME_EXIT, GAME_SELECT and GAME_NAME from what it printed.
game_result() {
  local name=$1 log=$E2E_WORK/$1.log
  e2e_wait_exit "$GAME_PID" 60
  sed -i 's/\r$//' "$log"  # a Windows program's text output
  [ "$E2E_EXIT" = 0 ] || e2e_fail "$name: the stand-in game ended with $E2E_EXIT: $(cat "$log")"
  GAME_EXIT=$(sed -n 's/^exit //p' "$log")
  GAME_SELECT=$(sed -n 's/^SELECT.DAT //p' "$log")
  GAME_NAME=$(sed -n 's/^NAME.DAT //p' "$log")
  [ -n "$GAME_EXIT" ] || e2e_fail "$name: no exit code: $(cat "$log")"
}

# The one process of the store: started by the launcher's shell, whose command line also names
# it but does not begin with it.
store_pid() {
  local pattern=$1 pids deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    pids=$(pgrep -f -- "^$pattern" || true)
    if [ -n "$pids" ]; then
      [ "$(wc -l <<<"$pids")" = 1 ] || e2e_fail "more than one store: $pids"
      echo "$pids"
      return
    fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no store process matching $pattern"
    sleep 0.1
  done
}

choose_boat() {  # the zone at the top left chooses a boat
  e2e_expect_pixel "$1" 500 350 0,128,0
  tienda_hover "$1" 50 50 255,255,0
  xdotool click 1
  sleep 0.3
}

wine_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
}

# Makes a folder that holds a store's data folders and the launcher as STORE.EXE (no store
# program in it).
launcher_folder() {
  mkdir -p "$1/rooms" "$1/misc" "$1/GAME"
  cp "$LAUNCHER" "$1/STORE.EXE"
}

# The median of the numbers on standard input.
median() {
  sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

# Runs the stand-in on EXE with the store timing its first frame; prints the milliseconds from
# CreateProcess to that frame.
first_frame_ms() {
  local exe=$1 log=$E2E_WORK/timing.log start frame deadline=$((SECONDS + 30))
  BRINDOCK_FIRST_FRAME=exit "$WINE" "$STANDIN" "$(win_path "$exe")" "ZORBALIN ROOMA" >"$log" 2>&1 ||
    e2e_fail "timing run of $exe: $(cat "$log")"
  # Started without the launcher, the store runs on after the game has stopped waiting.
  until grep -q '^brindock-frame 1 ' "$log"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no first frame from $exe: $(cat "$log")"
    sleep 0.05
  done
  sed -i 's/\r$//' "$log"
  start=$(sed -n 's/^start //p' "$log")
  frame=$(awk '$1 == "brindock-frame" && $2 == 1 {print $3}' "$log")
  echo $(((frame - start) / 1000000))
}

main() {
  local build
  build=$(cd "${1:?usage: store_wine.sh BUILD_DIR}" && pwd)
  LAUNCHER=$build/launcher/brindock-launcher.exe
  STANDIN=$build/tests/e2e/standin_game.exe
  if [ ! -f "$LAUNCHER" ]; then
    echo "store_wine: the launcher is not built (no i686-w64-mingw32-gcc): skipped"
    exit 77
  fi
  local tool
  for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null ||
      e2e_fail "$tool is not installed (scripts/install-deps.sh installs wine, wine32 and wine64)"
  done
  WINE=$(command -v wine)
  e2e_setup "$build"
  # The prefix is the journey's own and goes with it, once its server has stopped. No menu
  # entries are made in the user's home, and the .NET and HTML engines are not asked for.
  export WINEPREFIX="$E2E_WORK/wine-prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
  trap 'wine_stop; e2e_cleanup' EXIT
  local t0=$SECONDS
  wineboot -i >"$E2E_WORK/wineboot.log" 2>&1 || e2e_fail "wineboot failed"
  e2e_log "Wine prefix made in $((SECONDS - t0)) s ($(wine --version))"

  tienda_prepare "$build" \
    "ROOMA:0000ff:ffff00:008000:S:::M3@0,0,100,100|P@200,0,100,100" \
    "ROOMQ:0000ff:ffff00:008000:Q@0,0,640,300"
  # The game's own store program, then the launcher in its place.
  printf 'MZ the original store program\n' >STORE.EXE
  cp STORE.EXE "$E2E_WORK/original.exe"
  "$build/launcher/brindock-wine-setup" "$STORE" STORE.EXE >"$E2E_WORK/setup.log" ||
    e2e_fail "set-up failed: $(cat "$E2E_WORK/setup.log")"
  cmp -s STORE.EXE "$LAUNCHER" && cmp -s STORE.EXE.orig "$E2E_WORK/original.exe" ||
    e2e_fail "the set-up did not put the launcher in place: $(ls -l)"
  local exe=$STORE/STORE.EXE wid pid native_select native_name

  # 1. The window closed, natively and then from the game: the same files.
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  e2e_start native "$BRINDOCK" ZORBALIN ROOMA
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  choose_boat "$wid"
  e2e_close_window "$wid"
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "native run: exit code $E2E_EXIT"
  native_select=$(tienda_hex GAME/SELECT.DAT)
  native_name=$(tienda_hex GAME/NAME.DAT)
  [ "${native_select:0:8}" = 04000000 ] || e2e_fail "native run: no boat in $native_select"
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  game closed "$exe" "ZORBALIN ROOMA"
  wid=$(e2e_wait_window '^Brindock$')
  choose_boat "$wid"
  e2e_close_window "$wid"
  game_result closed
  [ "$GAME_EXIT" = 0 ] || e2e_fail "window closed: the game got $GAME_EXIT"
  [ "$GAME_SELECT" = "$native_select" ] && [ "$GAME_NAME" = "$native_name" ] ||
    e2e_fail "window closed: the game read $GAME_SELECT / $GAME_NAME, natively $native_select / $native_name"

  # 2. A wrong keyword: the store's box, then -1 and nothing written.
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  game refused "$exe" "WRONG ROOMA"
  local box=""
  for _ in $(seq 1 200); do
    box=$(e2e_find_box Error)
    [ -z "$box" ] || break
    sleep 0.1
  done
  [ -n "$box" ] || e2e_fail "wrong keyword: no error box: $(cat "$E2E_WORK/refused.log")"
  e2e_close_window "$box"
  game_result refused
  [ "$GAME_EXIT" = -1 ] || e2e_fail "wrong keyword: the game got $GAME_EXIT"
  [ "$GAME_SELECT" = missing ] && [ "$GAME_NAME" = missing ] ||
    e2e_fail "wrong keyword: files written: $(cat "$E2E_WORK/refused.log")"

  # 3. The game menu alone: the name, the settings, game 30, PLAY.
  game menu "$exe" "ZORBALIN MENUGAME"
  wid=$(e2e_wait_window '^Menu Juego$')
  e2e_expect_pixel "$wid" 5 5 20,20,80
  e2e_click_at "$wid" 300 120
  xdotool key End
  xdotool key --delay 20 --repeat 10 BackSpace
  e2e_type "$wid" "ace"
  e2e_click_at "$wid" $((299 + 7)) $((139 + 6))  # second two-way choice
  e2e_click_at "$wid" $((218 + 7)) $((321 + 6))  # third three-way choice
  e2e_click_at "$wid" $((210 + 7)) $((223 + 6))  # game 30
  e2e_expect_pixel "$wid" $((210 + 7)) $((223 + 6)) 250,200,0
  e2e_click_at "$wid" $((562 + 24)) $((418 + 25))  # PLAY
  game_result menu
  [ "$GAME_EXIT" = 30 ] || e2e_fail "MENUGAME and PLAY: the game got $GAME_EXIT"
  [ "$GAME_SELECT" = "01000000""01000000""01000000""02000000""1e000000" ] &&
    [ "$GAME_NAME" = "41434500" ] || e2e_fail "MENUGAME and PLAY: the game read $GAME_SELECT / $GAME_NAME"

  # 4. A web page: zone command P answered yes.
  game web "$exe" "ZORBALIN ROOMA"
  wid=$(e2e_wait_window '^Brindock$')
  e2e_expect_pixel "$wid" 500 350 0,128,0
  tienda_hover "$wid" 250 50 255,255,0
  xdotool click 1
  local dlg
  dlg=$(e2e_wait_window '^Dialogo$')
  tienda_hover "$dlg" 101 81 200,0,200  # yes
  xdotool click 1
  game_result web
  [ "$GAME_EXIT" = 2 ] || e2e_fail "web page: the game got $GAME_EXIT"

  # 5. SIGTERM to the store, after a boat was chosen.
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  game terminated "$exe" "ZORBALIN ROOMA"
  wid=$(e2e_wait_window '^Brindock$')
  choose_boat "$wid"
  pid=$(store_pid "$(cd "$STORE" && pwd -P)/brindock ZORBALIN ROOMA\$")
  kill -TERM "$pid"
  game_result terminated
  [ "$GAME_EXIT" = 143 ] || e2e_fail "SIGTERM: the game got $GAME_EXIT"
  [ "$GAME_SELECT" = "$native_select" ] && [ "$GAME_NAME" = "$native_name" ] ||
    e2e_fail "SIGTERM: the game read $GAME_SELECT / $GAME_NAME, not $native_select / $native_name"
  cd "$E2E_WORK"

  # 6. A stand-in store beside the launcher: it ends with the code it is given (or a signal)
  # and writes down its arguments, folder and BRINDOCK_STORE.
  local fake=$E2E_WORK/fake code want
  launcher_folder "$fake"
  cat >"$fake/brindock" <<'STORE'
#!/bin/sh
{
  echo "pwd $(pwd -P)"
  echo "store $BRINDOCK_STORE"
  for a in "$@"; do echo "arg $(printf '%s' "$a" | od -An -tx1 -v | tr -d ' \n')"; done
} >"$PWD/seen.txt"
case "$2" in
  KILL) kill -KILL $$ ;;
  TERM) kill -TERM $$ ;;
  *) exit "$2" ;;
esac
STORE
  chmod +x "$fake/brindock"
  for code in 0 1 2 3 4 5 7 8 10 20 30 40 74 129 130 143 254 255:-1 KILL:137 TERM:143; do
    want=${code#*:}
    code=${code%%:*}
    game "code-$code" "$fake/STORE.EXE" "ZORBALIN $code"
    game_result "code-$code"
    [ "$GAME_EXIT" = "$want" ] || e2e_fail "a store ending with $code: the game got $GAME_EXIT, not $want"
  done
  # Arguments as Windows splits them; é reaches the store as the byte of Windows-1252.
  game args "$fake/STORE.EXE" 'ZORBALIN 0 "two words" a\"b "" été C:\x\ end'
  game_result args
  [ "$GAME_EXIT" = 0 ] || e2e_fail "arguments: the game got $GAME_EXIT"
  local seen
  seen=$(grep '^arg ' "$fake/seen.txt" | cut -d' ' -f2 | tr '\n' ' ')
  [ "$seen" = "5a4f5242414c494e 30 74776f20776f726473 612262  e974e9 433a5c785c 656e64 " ] ||
    e2e_fail "arguments: the store got $seen"
  grep -qx "pwd $(cd "$fake" && pwd -P)" "$fake/seen.txt" || e2e_fail "folder: $(cat "$fake/seen.txt")"
  # The installed store, found on the PATH, plays the launcher's folder whatever current
  # folder the game gave.
  local installed=$E2E_WORK/installed
  launcher_folder "$installed"
  mkdir -p "$E2E_WORK/bin"
  mv "$fake/brindock" "$E2E_WORK/bin/brindock"
  PATH="$E2E_WORK/bin:$PATH" STANDIN_CURRENT_FOLDER='C:\windows' game installed "$installed/STORE.EXE" "ZORBALIN 20"
  game_result installed
  [ "$GAME_EXIT" = 20 ] || e2e_fail "installed store: the game got $GAME_EXIT"
  grep -qx "pwd $(cd "$installed" && pwd -P)" "$installed/seen.txt" &&
    grep -q "^store .*/installed\$" "$installed/seen.txt" ||
    e2e_fail "installed store: $(cat "$installed/seen.txt" 2>/dev/null || echo "no seen.txt")"

  # 7. No store to run (none beside the launcher, none on the PATH), and one that cannot be
  # run (not executable): the launcher's box, then 1 once its button is pressed.
  local nostore=$E2E_WORK/nostore noexec=$E2E_WORK/noexec folder said
  launcher_folder "$nostore"
  launcher_folder "$noexec"
  printf '#!/bin/sh\nexit 0\n' >"$noexec/brindock"
  chmod 0644 "$noexec/brindock"
  PATH=/usr/sbin:/usr/bin:/sbin:/bin
  ! command -v brindock >/dev/null || e2e_fail "brindock is installed in $(command -v brindock): case 7 needs a PATH without it"
  for folder in "$nostore:No store program to run" "$noexec:was found but cannot be run"; do
    said=${folder#*:}
    folder=${folder%%:*}
    game "${folder##*/}" "$folder/STORE.EXE" "ZORBALIN"
    box=$(e2e_wait_box "Brindock launcher" 30)
    grep -q "$said" "$E2E_WORK/${folder##*/}.log" || e2e_fail "${folder##*/}: $(cat "$E2E_WORK/${folder##*/}.log")"
    e2e_geometry "$box"
    # Wine takes no synthetic key: its one button, OK, is centred at the bottom.
    e2e_click_at "$box" $((E2E_W / 2)) $((E2E_H - 21))
    game_result "${folder##*/}"
    [ "$GAME_EXIT" = 1 ] || e2e_fail "${folder##*/}: the game got $GAME_EXIT"
  done

  # Timing: CreateProcess to the store's first frame, directly (no handle comes back: the store
  # runs on its own) and through the launcher; an empty program's start and end as the floor.
  local direct=() through=() floor=() log
  for _ in 1 2 3; do
    direct+=("$(first_frame_ms "$STORE/brindock")")
    through+=("$(first_frame_ms "$exe")")
    log=$E2E_WORK/floor.log
    "$WINE" "$STANDIN" "$(win_path "$build/tests/e2e/empty_program.exe")" >"$log" 2>&1 ||
      e2e_fail "empty program: $(cat "$log")"
    sed -i 's/\r$//' "$log"
    floor+=($((($(sed -n 's/^ended //p' "$log") - $(sed -n 's/^start //p' "$log")) / 1000000)))
  done
  local d t f
  d=$(printf '%s\n' "${direct[@]}" | median)
  t=$(printf '%s\n' "${through[@]}" | median)
  f=$(printf '%s\n' "${floor[@]}" | median)
  echo "store_wine: CreateProcess to the first frame: direct ${d} ms (${direct[*]}), through the launcher ${t} ms (${through[*]}): the launcher adds $((t - d)) ms; floor, an empty Windows program started and ended: ${f} ms (${floor[*]})"
  echo "store_wine: ok"
}

main "$@"
