#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS seconds
# (default 60), seeded from the sample store. Crashes are left in build-fuzz/crashes/<target>/;
# any crash or sanitizer report makes the script fail.
# Usage: scripts/fuzz.sh [SECONDS] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-60}"
shift || true
JOBS="${JOBS:-$(nproc)}"
BUILD="$PWD/build-fuzz"
mapfile -t ALL < <(grep -E '^[a-z_]+$' fuzz/targets.txt)
TARGETS=("${@:-${ALL[@]}}")

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found; the fuzz targets need clang" >&2
  exit 1
fi

# Debug keeps the assertions; -O1 makes the pixel loops of picture loading and painting fast
# enough for thousands of runs a minute.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DBRINDOCK_FUZZ=ON -DBRINDOCK_TESTS=OFF -DBRINDOCK_BENCH=OFF -DBRINDOCK_WERROR=ON >/dev/null
ninja -C "$BUILD" -j "$JOBS" brindock-storegen seed_orden "${TARGETS[@]/#/fuzz_}"

# Seed corpora from the sample store, generated again whenever the generator changed.
STORE="$BUILD/seed-store"
if [ ! -f "$STORE/.seed-stamp" ] || [ "$BUILD/tools/brindock-storegen" -nt "$STORE/.seed-stamp" ]; then
  rm -rf "$STORE"
  "$BUILD/tools/brindock-storegen" "$STORE"
  touch "$STORE/.seed-stamp"
fi
seed() {  # seed TARGET FILE...
  local dir="$BUILD/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
  return 0
}
smallest() {  # the N smallest files matching a find expression
  local n="$1"
  shift
  find "$STORE" -type f "$@" -printf '%s %p\n' | sort -n | head -n "$n" | cut -d' ' -f2-
}
seed room_file $(find "$STORE/rooms" -name '*.map')
seed catalogue $(find "$STORE/database" -iname 'base.dat')
seed differential_room $(find "$STORE/rooms" -name '*.map')
seed differential_base $(find "$STORE/database" -iname 'base.dat')
seed differential_sound $(find "$STORE" -iname "*.wav")
seed font $(find "$STORE" -iname '*.ftf')
mapfile -t pictures < <(smallest 6 \( -iname '*.grf' -o -iname '*.bmp' \))
seed picture "${pictures[@]}"
mapfile -t clips < <(smallest 3 \( -iname '*.avi' -o -iname '*.mpg' -o -iname '*.mp4' \))
seed clip "${clips[@]}"
# Zone commands: the command of every zone record of every room file.
mkdir -p "$BUILD/corpus/orden"
"$BUILD/fuzz/seed_orden" "$BUILD/corpus/orden" "$STORE"/rooms/*.map >/dev/null
# Recordings: a short session as the store records it.
mkdir -p "$BUILD/corpus/recording"
printf 'brindock-recording 1\n' >"$BUILD/corpus/recording/seed"
# Selections: one byte (the length of SELECT.DAT) followed by SELECT.DAT and NAME.DAT.
mkdir -p "$BUILD/corpus/selections"
printf '\x14' >"$BUILD/corpus/selections/seed"
head -c 20 /dev/zero | tr '\0' '\1' >>"$BUILD/corpus/selections/seed"
printf 'PLAYER1\0' >>"$BUILD/corpus/selections/seed"

# Every run writes its input to files (and the selections target saves them again): on a disk
# file system, rewriting a file waits for the disk, so a memory file system is used when it has
# room for the copy of the sample store the command target works in.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] &&
  [ "$(df -Pm /dev/shm | awk 'NR == 2 { print $4 }')" -ge 256 ]; then
  TMPDIR="$(mktemp -d /dev/shm/brindock-fuzz-run-XXXXXX)"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT  # a crashed target leaves its scratch folder behind
fi
# Leaks are checked during the run; fuzz/lsan.supp says why the one entry there is not ours.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export BRINDOCK_FUZZ_STORE="$STORE"  # the command target copies it instead of generating one
status=0
for t in "${TARGETS[@]}"; do
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  mkdir -p "$BUILD/crashes/$t"
  log="$BUILD/fuzz_$t.log"
  rc=0
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD/crashes/$t/" \
    "$BUILD/corpus/$t" 2>"$log" || rc=$?
  if [ "$rc" -ne 0 ] ||
    grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    echo "fuzz_$t: FAILED with exit code $rc (see $log and $BUILD/crashes/$t/)" >&2
    grep -m1 -B2 -A40 -E 'ERROR: |runtime error:|deadly signal' "$log" >&2 || tail -n 40 "$log" >&2
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | awk '!seen[$0]++' || true
done
exit $status
