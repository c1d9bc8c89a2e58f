#!/usr/bin/env bash
# Renders a screenshot of every room, catalogue page, product page and dialog of the sample
# store, without a window, as PNG files.
#   scripts/shots.sh [OUTDIR]      (default: build/shots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-$build/shots}")
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" -j2 brindock-shots sample-store
rm -rf "$out"
mkdir -p "$out"
SDL_AUDIODRIVER=dummy "$build/tools/brindock-shots" "$build/sample-store" "$out" >/dev/null
for f in "$out"/*.bmp; do
  convert "bmp:$f" "${f%.bmp}.png"
  rm "$f"
done
echo "$(ls "$out" | wc -l) screenshots in $out"
