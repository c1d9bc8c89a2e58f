#!/usr/bin/env bash
# Renders a screenshot of every room, catalogue page, product page, picture, clip and dialog of
# the sample store (or of STORE), without a window, as PNG files, with OUTDIR/index.html: the
# store's contact sheet with a map of where every zone leads.
#   scripts/shots.sh [OUTDIR [STORE]]      (default: build/shots, the sample store)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-$build/shots}")
store=$(realpath -m "${2:-$build/sample-store}")
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" -j "${JOBS:-$(nproc)}" brindock-shots sample-store
rm -rf "$out"
mkdir -p "$out"
SDL_AUDIODRIVER=dummy "$build/tools/brindock-shots" --image-extension png "$store" "$out" >/dev/null
shopt -s nullglob
for f in "$out"/*.bmp; do
  convert "bmp:$f" "png:${f%.bmp}.png"
  rm "$f"
done
echo "$(ls "$out"/*.png | wc -l) screenshots in $out; open $out/index.html in a browser"
