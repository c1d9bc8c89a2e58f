#!/usr/bin/env bash
# Writes a copy of a store whose room OUTSIDE is a room file of BYTES (default 16 MiB) of
# full-screen zones (about 699,000 of them; with --marked, all marked, about 671,000), to
# measure what a room of very many zones costs the programs.
#
#   scripts/zone-flood.sh [--marked] STORE OUT [BYTES]
set -euo pipefail
marked=
if [ "${1:-}" = --marked ]; then
  marked=@
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: zone-flood.sh [--marked] STORE OUT [BYTES]" >&2
  exit 2
fi
store=$1 out=$2 bytes=${3:-16777216}
rm -rf "$out"
mkdir -p "$out"
cp -r "$store"/. "$out"/
header=$'"Outside"\r\n-\r\n----\r\n'
record="${marked}N"$'\r\n000 000\r\n640 480\r\nA\r'  # yes adds the last line feed
size=$(( ${#record} + 1 ))
count=$(( (bytes - ${#header}) / size ))
{
  printf '%s' "$header"
  { yes "$record" || true; } | head -n $((count * 4))
} >"$out/rooms/OUTSIDE.map"
echo "$count"
