#!/bin/sh
# Through a real program: a stale, foreign or cut-short module, or a FIFO in its place, makes
# every clip of the sample store a clip error naming the module file (exit status 1) at once,
# never a crash or a wait.
# Usage: media_module_foreign_refused.sh BRINDOCK_CHECK SAMPLE_STORE OTHER_STAMP_MODULE
#          NO_STAMP_MODULE BRINDOCK_MEDIA_MODULE
set -eu
[ $# = 5 ] || {
  echo "usage: media_module_foreign_refused.sh CHECK STORE OTHER_STAMP NO_STAMP MODULE" >&2
  exit 2
}
check="$1"
store="$2"
other_stamp="$3"
no_stamp="$4"
module="$5"
junk=$(mktemp -d)
trap 'rm -rf "$junk"' EXIT
echo "not a library" >"$junk/junk"
mkfifo "$junk/junk.fifo"
head -c 20000 "$module" >"$junk/junk.cut"
for candidate in "$junk/junk" "$other_stamp" "$no_stamp" "$junk/junk.fifo" "$junk/junk.cut"; do
  status=0
  BRINDOCK_MEDIA_MODULE=$candidate timeout 60 "$check" "$store" >"$junk/out" 2>&1 || status=$?
  if ! grep -q "door.anm: .*the media module $candidate " "$junk/out" || [ "$status" != 1 ]; then
    echo "media_module_foreign_refused: with $candidate: status $status" >&2
    cat "$junk/out" >&2
    exit 1
  fi
done
