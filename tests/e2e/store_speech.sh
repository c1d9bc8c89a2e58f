#!/usr/bin/env bash
# Spoken hints reach a real speech-dispatcher: the journey starts one of its own (its own
# configuration and socket in the work folder, and an output module that writes each text it
# is given to a file instead of speaking it), plays the sample store with BRINDOCK_SPEAK=1 and
# the keyboard, and waits for each text in that file. Then the store runs where no service
# answers: it opens as quickly, says why in one trace line, and ends normally; and beside a
# service that accepts the connection and never answers: the same line once the time limit
# has passed, and the end is not held up.
# Usage: store_speech.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

build=$(cd "${1:?usage: store_speech.sh BUILD_DIR}" && pwd)
command -v speech-dispatcher >/dev/null || e2e_fail "speech-dispatcher is not installed"
modules=$(pkg-config --variable=modulebindir speech-dispatcher 2>/dev/null || true)
[ -x "${modules:-/usr/lib/speech-dispatcher-modules}/sd_generic" ] ||
  e2e_fail "speech-dispatcher's generic output module is not installed"
e2e_setup "$build"
[ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
STORE="$E2E_WORK/store"
cp -R "$build/sample-store" "$STORE"
mkdir -p "$STORE/GAME"

# The service: nothing of the user's or the system's configuration, no sound device (libao's
# null driver), and a generic module whose "synthesis" appends the text to spoken.txt.
speech="$E2E_WORK/speech"
spoken="$speech/spoken.txt"
mkdir -p "$speech/conf/modules" "$speech/home" "$speech/log" "$speech/run"
: >"$spoken"
cat >"$speech/conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$speech/log"
AudioOutputMethod "libao"
AddModule "brindock-file" "sd_generic" "brindock-file.conf"
DefaultModule "brindock-file"
EOF
cat >"$speech/conf/modules/brindock-file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$spoken'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "file"
EOF
printf 'default_driver=null\nquiet\n' >"$speech/home/.libao"
socket="$speech/run/speechd.sock"
HOME="$speech/home" XDG_CONFIG_HOME="$speech/home" XDG_RUNTIME_DIR="$speech/run" \
  e2e_start speechd speech-dispatcher --run-single --timeout 0 --config-dir "$speech/conf" \
  --communication-method unix_socket --socket-path "$socket" --pid-file "$speech/pid" \
  --log-dir "$speech/log"
speechd=$E2E_PID
for _ in $(seq 1 100); do
  [ -S "$socket" ] && break
  kill -0 "$speechd" 2>/dev/null || e2e_fail "speech-dispatcher ended: $(cat "$speech"/log/* "$E2E_WORK/speechd.log")"
  sleep 0.1
done
[ -S "$socket" ] || e2e_fail "speech-dispatcher made no socket: $(cat "$speech"/log/*)"

# Waits until the service has been given TEXT (a whole line of spoken.txt).
heard() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -qxF "$1" "$spoken"; do
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "the service never got '$1'; it got: $(tr '\n' '|' <"$spoken")"
    sleep 0.1
  done
  e2e_log "heard: $1"
}
keys() { xdotool key --delay 250 "$@" || e2e_fail "cannot press $*"; }

xdotool mousemove 0 0
BRINDOCK_SPEAK=1 BRINDOCK_TRACE=speech SPEECHD_ADDRESS="unix_socket:$socket" \
  e2e_start store "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
xdotool windowfocus --sync "$wid" 2>/dev/null || true
heard "Lakeside"  # the entry room's title
sleep 1           # the first room's pause
keys Tab
heard "Enter the shop"
keys F6
heard "Speech off"
keys Tab  # the notice board lights, and nothing is said
sleep 1
keys F6
heard "Speech on"
keys Tab
heard "Walk to the launch dock"
if grep -qxF "Read the notice board" "$spoken"; then
  e2e_fail "a hint was spoken while speech was off"
fi
e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT, not 0: $(cat "$E2E_WORK/store.log")"
grep -qF 'brindock trace speech: say Walk to the launch dock' "$E2E_WORK/store.log" ||
  e2e_fail "no trace of the texts said: $(cat "$E2E_WORK/store.log")"

# No service: an address where none listens, and the service may not be started there.
mkdir -p "$speech/none/speech-dispatcher"
echo "DisableAutoSpawn" >"$speech/none/speech-dispatcher/speechd.conf"
started=$(date +%s%N)
BRINDOCK_SPEAK=1 XDG_CONFIG_HOME="$speech/none" SPEECHD_ADDRESS="unix_socket:$speech/none.sock" \
  e2e_start nospeech "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_log "the window showed after $((($(date +%s%N) - started) / 1000000)) ms without a service"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1
keys Tab F6 Tab
sleep 1
e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "without a service: exit code $E2E_EXIT: $(cat "$E2E_WORK/nospeech.log")"
lines=$(grep -c '^brindock trace speech: no speech service answered (.*): speech stays off$' \
  "$E2E_WORK/nospeech.log" || true)
# One line at the start, one for the F6 that tried again.
[ "$lines" = 2 ] || e2e_fail "$lines trace lines without a service: $(cat "$E2E_WORK/nospeech.log")"
# A service that takes the connection and never answers (the kernel accepts for it).
silent="$speech/silent.sock"
e2e_start silent python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8); time.sleep(120)' "$silent"
for _ in $(seq 1 50); do [ -S "$silent" ] && break; sleep 0.1; done
[ -S "$silent" ] || e2e_fail "the silent service made no socket"
started=$(date +%s%N)
BRINDOCK_SPEAK=1 SPEECHD_ADDRESS="unix_socket:$silent" e2e_start silentspeech "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
line='^brindock trace speech: no speech service answered (the service gave no answer within 5 s): speech stays off$'
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q "$line" "$E2E_WORK/silentspeech.log"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a silent service was never reported: $(cat "$E2E_WORK/silentspeech.log")"
  sleep 0.1
done
waited=$((($(date +%s%N) - started) / 1000000))
[ "$waited" -ge 5000 ] || e2e_fail "reported after $waited ms, before the time limit"
e2e_log "a silent service was reported after $waited ms"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
keys Tab F6
closing=$(date +%s%N)
e2e_close_window "$wid"
e2e_wait_exit "$pid"
e2e_log "the store ended $((($(date +%s%N) - closing) / 1000000)) ms after the close request"
[ "$E2E_EXIT" = 0 ] || e2e_fail "beside a silent service: exit code $E2E_EXIT: $(cat "$E2E_WORK/silentspeech.log")"
echo "store_speech: ok"
