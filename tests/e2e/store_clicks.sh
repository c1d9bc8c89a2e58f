#!/usr/bin/env bash
# A journey of clicks in the real window under Xvfb: a zone whose command plays a clip brings
# the player into the next room; there a question answered no keeps the store open, and a
# zone with command X hands over to the game with the default game choice.
# Usage: store_clicks.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
source "$here/store_commands.sh"

build=$(cd "$1" && pwd)
e2e_setup "$build" \
  "ROOMA:0000ff:ffff00:008000:O:clip:ROOMB@100,100,200,150" \
  "ROOMB:800000:ff8080:400040:Q@0,0,300,200|X@320,0,300,200"

"$BRINDOCK" ZORBALIN ROOMA &
pid=$!
e2e_window '^Brindock$' >/dev/null
e2e_wait_pixel $((SX + 500)) $((SY + 350)) 008000

# The zone lights up under the pointer; its click plays the clip and loads ROOMB.
xdotool mousemove $((SX + 150)) $((SY + 150))
xdotool mousemove $((SX + 160)) $((SY + 160))
e2e_wait_pixel $((SX + 160)) $((SY + 160)) ffff00
xdotool click 1
e2e_wait_pixel $((SX + 500)) $((SY + 350)) 400040

# A question answered no: the store stays.
xdotool mousemove $((SX + 100)) $((SY + 100))
xdotool mousemove $((SX + 110)) $((SY + 110))
e2e_wait_pixel $((SX + 110)) $((SY + 110)) ff8080
xdotool click 1
e2e_wait_pixel 365 340 280028
xdotool mousemove $((362 + 180)) $((334 + 80))
xdotool mousemove $((362 + 181)) $((334 + 81))
e2e_wait_pixel $((362 + 181)) $((334 + 81)) c800c8
xdotool click 1
e2e_wait_pixel 642 424 400040  # the dialog has gone; the room shows again
kill -0 "$pid"

# X: the game starts with the default choice.
xdotool mousemove $((SX + 400)) $((SY + 100))
xdotool mousemove $((SX + 410)) $((SY + 110))
e2e_wait_pixel $((SX + 410)) $((SY + 110)) ff8080
xdotool click 1
e2e_expect_exit "$pid" 10
[[ $(e2e_hex GAME/SELECT.DAT) == "01000000""01000000""00000000""00000000""0a000000" ]] ||
  { echo "SELECT.DAT: $(e2e_hex GAME/SELECT.DAT)" >&2; exit 1; }
echo "store_clicks: ok"
