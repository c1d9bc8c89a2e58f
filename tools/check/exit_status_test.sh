#!/bin/sh
# brindock-check's exit status: 0 on the sample store even with --strict; a zone of an ordinary
# room moved into the name panel's strip is a warning (0 without --strict, 1 with it); 2 for
# bad usage. --suggest-zones prints zone records for the lit block the car's zone left, as the
# room file holds them (CR LF), and exits 1 for a room that does not load.
# Usage: exit_status_test.sh BRINDOCK_CHECK SAMPLE_STORE
set -eu
check="$1"
store="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$store"/rooms "$store"/misc "$store"/database "$store"/Sonidos "$tmp"/

fail() {
  echo "exit_status_test: $*" >&2
  exit 1
}
status() {  # status ARGS...: the exit status of brindock-check
  rc=0
  "$check" "$@" >"$tmp/out" 2>&1 || rc=$?
  echo "$rc"
}

[ "$(status "$tmp" --strict)" = 0 ] || fail "the sample store is not clean with --strict: $(cat "$tmp/out")"
# Line 21 of OUTSIDE.map is the position of zone E, the car: put it in the panel's strip.
sed -i '21s/^[0-9 ]*/006 322/' "$tmp/rooms/OUTSIDE.map"
[ "$(status "$tmp")" = 0 ] || fail "a warning alone fails without --strict: $(cat "$tmp/out")"
grep -q '^rooms/OUTSIDE.map:21: warning: zone "E"' "$tmp/out" || fail "no warning: $(cat "$tmp/out")"
[ "$(status --strict "$tmp")" = 1 ] || fail "a warning passes with --strict"
grep -q '^rooms/OUTSIDE.map: warning: lit, but no zone: .* at x 476-602, y 384-474' "$tmp/out" ||
  fail "no warning for the lit block left without its zone: $(cat "$tmp/out")"
[ "$(status --suggest-zones "$tmp" OUTSIDE)" = 0 ] || fail "--suggest-zones failed: $(cat "$tmp/out")"
printf 'N\r\n476 384\r\n128 092\r\n\r\n' | cmp -s - "$tmp/out" ||
  fail "--suggest-zones wrote: $(od -c "$tmp/out" | head)"
[ "$(status --suggest-zones "$tmp" NOWHERE)" = 1 ] || fail "a missing room is suggested for"
[ "$(status --suggest-zones "$tmp")" = 2 ] || fail "--suggest-zones without a room is not bad usage"
[ "$(status)" = 2 ] || fail "no folder is not bad usage"
[ "$(status "$tmp" --nonsense)" = 2 ] || fail "an unknown option is not bad usage"
echo "exit_status_test: ok"
