#!/usr/bin/env bash
# Builds the store program and the sample store, then starts the store on it the way the game
# does: from the store's folder, with the launch keyword and an optional entry (a room name or
# MENUGAME). The exit code is the store's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target brindock sample-store
keyword=$(sed -n 's/^BRINDOCK_LAUNCH_KEYWORD:STRING=//p' "$root/build/CMakeCache.txt")
cd "$root/build/sample-store"
set +e
./brindock "$keyword" "$@"
code=$?
set -e
echo "brindock exit code: $code"
exit "$code"
