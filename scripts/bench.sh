#!/usr/bin/env bash
# Builds the benchmarks in a Release build folder, measures every performance figure beside
# its floor (measured in the same run, so the ratio holds on a busy machine) and prints one
# table: figure, measured, floor, ratio, goal, met. Every number is a median of several runs.
#
#   BUILD  build folder (default build-bench)
#   REPS   repetitions of each Google Benchmark (default 15, short ones interleaved at random:
#          many short samples give steadier medians on a busy machine than a few long ones)
#   RUNS   runs of each process for the start-up and the peak memory (default 11)
#   JOBS   build parallelism (default: the number of processors)
#
# Times of the in-process benchmarks are CPU times of the process: the waits for a core on a
# shared machine are not the program's. Start-up and clip playback are wall times under Xvfb
# (started here when there is no display). The first run writes the benchmark clip, which
# takes a few minutes (the Cinepak encoder is slow); later runs reuse it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
reps=${REPS:-15}
runs=${RUNS:-11}
jobs=${JOBS:-$(nproc)}
out=$build/bench-results
export SDL_AUDIODRIVER=dummy

# The real window (run under Xvfb when there is no display): start-up and the clip in a window.
window_runs() {
  local keyword
  keyword=$(sed -n 's/^BRINDOCK_LAUNCH_KEYWORD:STRING=//p' "$build/CMakeCache.txt")
  cd "$build/sample-store"
  for ((i = 0; i < runs; ++i)); do
    # The floor presents once and ends at its first frame.
    t0=$(date +%s%N)
    BRINDOCK_FIRST_FRAME=exit timeout 60 "$build/bench/bench_startup_floor" 2>&1 |
      awk -v t0="$t0" '$1 == "brindock-frame" { printf "floor %.1f\n", ($3 - t0) / 1e6 - $4 }' || true
    # The no-GL floor: SDL alone, the window's own surface; its time and its peak memory.
    t0=$(date +%s%N)
    BRINDOCK_FIRST_FRAME=exit timeout 60 "$build/bench/bench_nogl_floor" 2>&1 |
      awk -v t0="$t0" '$1 == "brindock-frame" { printf "nogl %.1f\n", ($3 - t0) / 1e6 - $4 }
        $1 == "peak_rss_kb" { print "noglrss", $2 }' || true
    # The floor of the window with two clips: the no-GL floor plus decoding the same two clips
    # through the same system FFmpeg libraries; its peak memory.
    timeout 60 "$build/bench/bench_nogl_clips_floor" OUTSIDE waves door 2>&1 |
      awk '$1 == "peak_rss_kb" { print "noglclipsrss", $2 }' || true
    # The store's first frame is the window opening blank: the entry room is
    # painted by the paint that follows, and shown from the second frame (the first of the
    # panel slide). The time it spent in its pause (Sleep) is taken off. The peak memory is
    # the process's at that frame (it ends there).
    t0=$(date +%s%N)
    BRINDOCK_FIRST_FRAME=2 timeout 60 /usr/bin/time -f "storerss %M" ./brindock "$keyword" 2>&1 |
      awk -v t0="$t0" '$1 == "brindock-frame" { printf "store%s %.1f\n", $2, ($3 - t0) / 1e6 - $4 }
        $1 == "storerss" { print }' || true
  done
  # The store left open with nothing happening: its CPU time over 10 s. Then clicks on a zone
  # whose command does nothing (command N, top right of OUTSIDE): from the press to the end of
  # the click sound, when the command starts.
  echo "== idle CPU and the zone click" >&2
  BRINDOCK_CLICK_STATS=1 ./brindock "$keyword" 2>"$build/bench-results/idle.log" &
  local pid=$! wid ticks0 ticks1 hz
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brindock$' 2>/dev/null | head -n 1) || true
  if [ -n "$wid" ]; then
    sleep 3  # the entry room's pause and slide
    hz=$(getconf CLK_TCK)
    ticks0=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 10
    ticks1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v a="$ticks0" -v b="$ticks1" -v hz="$hz" 'BEGIN { printf "idle %.2f\n", (b - a) / hz / 10 * 100 }'
    # shellcheck disable=SC2046  # "X Y"
    xdotool mousemove --window "$wid" $("$build/bench/bench_zone_point" OUTSIDE N)
    sleep 0.5
    for ((i = 0; i < runs; ++i)); do
      xdotool click 1
      sleep 0.4
    done
    sleep 0.5
    # The same store in its window plays two clips (the waves, then the door into the shop)
    # and changes room: its largest resident set, window libraries and clip module included.
    # shellcheck disable=SC2046  # "X Y"
    xdotool mousemove --window "$wid" $("$build/bench/bench_zone_point" OUTSIDE V:waves) click 1
    sleep 4
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $("$build/bench/bench_zone_point" OUTSIDE O:door:INSIDE) click 1
    sleep 4
    awk '$1 == "VmHWM:" { print "winwalk", $2 }' "/proc/$pid/status"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk '$1 == "brindock-click" { split($2, s, "="); split($3, p, "="); print "clicklen", s[2];
    print "click", p[2] }' "$build/bench-results/idle.log"
  echo "== the clip in a window" >&2
  BRINDOCK_CLIP_STATS=1 timeout 120 "$build/bench/bench_clip_window" 2>&1 |
    awk '$1 == "brindock-clip" { print "clip", $0 }' || true
}
if [ "${1:-}" = --window-runs ]; then
  window_runs
  exit 0
fi

echo "== building the benchmarks in $build" >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDOCK_TESTS=OFF >/dev/null
cmake --build "$build" --target benchmarks brindock-check brindock-shots -j "$jobs" >/dev/null
rm -rf "$out"
mkdir -p "$out"

# --- In-process benchmarks (headless backend): medians of interleaved repetitions.
gbench() {
  local name=$1
  echo "== bench_$name" >&2
  "$build/bench/bench_$name" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.csv" --benchmark_out_format=csv "${@:2}" >"$out/$name.txt" 2>&1 ||
    echo "bench.sh: bench_$name failed (see $out/$name.txt)" >&2
}
gbench pointer_move --benchmark_min_time=0.1
gbench catalogue_pages --benchmark_min_time=0.15
gbench room_change --benchmark_min_time=0.15
gbench long_text --benchmark_min_time=0.2
gbench zone_passes --benchmark_min_time=0.2
if [ ! -f "$build/bench/clips/pan-cinepak-640x480-10s.avi" ]; then
  echo "== writing the benchmark clip (once; a few minutes)" >&2
fi
gbench clip_decode --benchmark_min_time=0.5 --benchmark_repetitions=5

# Median CPU time in nanoseconds of one benchmark of a CSV result.
cpu_ns() {
  awk -F, -v want="\"$2_median\"" '$1 == want {
      f = ($5 == "ms") ? 1e6 : ($5 == "us") ? 1e3 : ($5 == "s") ? 1e9 : 1
      printf "%.1f\n", $4 * f; found = 1 }
    END { if (!found) exit 1 }' "$out/$1.csv" || {
    echo "bench.sh: no result for $2" >&2
    echo nan
  }
}

echo "== start-up ($runs runs each) and the clip in a window" >&2
export -f window_runs
export BUILD=$build RUNS=$runs
export BUILD=$build RUNS=$runs
if [ -n "${DISPLAY:-}" ]; then
  window_runs >"$out/window.txt" || true
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" --window-runs \
    >"$out/window.txt" || true
else
  echo "bench.sh: no display and no xvfb-run (package xvfb): no window figures" >&2
  : >"$out/window.txt"
fi

# --- A room file of 16 MiB of full-screen zones (about 699,000; marked, about 671,000 for the
# contact sheet, whose rooms are drawn with their marked zones): brindock-check, its zone
# suggestions and brindock-shots over it, each a median of three wall times, beside the floor
# of reading the file's bytes once.
echo "== a 16 MiB room file of full-screen zones" >&2
"$root/scripts/zone-flood.sh" "$build/sample-store" "$out/flood" >/dev/null
"$root/scripts/zone-flood.sh" --marked "$build/sample-store" "$out/flood-marked" >/dev/null
timed() {  # prints "KEY NANOSECONDS" for one run of the command after KEY
  local key=$1 t0 t1
  shift
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  echo "$key $((t1 - t0))"
}
for ((i = 0; i < 3; ++i)); do
  timed read cat "$out/flood/rooms/OUTSIDE.map"
  timed check "$build/tools/check/brindock-check" "$out/flood"
  timed suggest "$build/tools/check/brindock-check" --suggest-zones "$out/flood" OUTSIDE
  rm -rf "$out/flood-shots"
  timed shots "$build/tools/brindock-shots" "$out/flood-marked" "$out/flood-shots"
done >"$out/flood.txt"
rm -rf "$out/flood" "$out/flood-marked" "$out/flood-shots"

# --- Peak memory.
echo "== peak memory ($runs runs each)" >&2
for ((i = 0; i < runs; ++i)); do
  "$build/bench/bench_peak_memory" walk 2>/dev/null | sed 's/^peak_rss_kb/walk/' || true
  "$build/bench/bench_peak_memory" floor 2>/dev/null | sed 's/^peak_rss_kb/floor/' || true
done >"$out/memory.txt"

median() {  # median of the second field of the lines of file $1 whose first field is $2
  awk -v k="$2" '$1 == k { print $2 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
      else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

clip_line=$(awk '$1 == "clip"' "$out/window.txt" | tail -1)
late=$(sed -n 's/.* late=\([0-9]*\).*/\1/p' <<<"$clip_line")
dropped=$(sed -n 's/.* dropped=\([0-9]*\).*/\1/p' <<<"$clip_line")
frames=$(sed -n 's/.* frames=\([0-9]*\).*/\1/p' <<<"$clip_line")
worst=$(sed -n 's/.* worst_ms=\([0-9.]*\).*/\1/p' <<<"$clip_line")

{
  echo "room change (CargaSala, no pause)|$(cpu_ns room_change BM_CargaSala)|$(cpu_ns room_change BM_CargaSala_Floor)|le|1.3|ns"
  # The room change converts the background at once and the unlit and lit pictures when first
  # drawn: the change with the first zone lit and unlit pays all three, for information.
  echo "(room change, then a zone lit and unlit)|$(cpu_ns room_change BM_CargaSala_ThenLightAZone)|$(cpu_ns room_change BM_CargaSala_Floor)|info||ns"
  echo "catalogue page (DibujaCatalogo)|$(cpu_ns catalogue_pages BM_DibujaCatalogo)|$(cpu_ns catalogue_pages BM_DibujaCatalogo_Floor)|le|1.3|ns"
  echo "product page (DibujaProducto)|$(cpu_ns catalogue_pages BM_DibujaProducto)|$(cpu_ns catalogue_pages BM_DibujaProducto_Floor)|le|1.3|ns"
  echo "pointer move, nothing changes (30 zones)|$(cpu_ns pointer_move BM_MoveThatChangesNothing)|$(cpu_ns pointer_move BM_MoveThatChangesNothing_Floor)|le|5|ns<1000"
  echo "pointer move lighting a 200 x 100 zone|$(cpu_ns pointer_move BM_MoveThatLightsAZone)|$(cpu_ns pointer_move BM_MoveThatLightsAZone_Floor)|le|1.5|ns"
  echo "product page, 1 MB description (floor: 10 KB)|$(cpu_ns long_text BM_ProductPageLongDescription/1048576)|$(cpu_ns long_text BM_ProductPageLongDescription/10240)|le|150|ns<1s"
  echo "name box click, 1 MB name (floor: 10 KB)|$(cpu_ns long_text BM_NameBoxClickLongName/1048576)|$(cpu_ns long_text BM_NameBoxClickLongName/10240)|le|150|ns<1s"
  echo "leaving a room, 100,000 zones (floor: 1,000)|$(cpu_ns long_text BM_LeaveRoomManyZones/100000/iterations:8)|$(cpu_ns long_text BM_LeaveRoomManyZones/1000/iterations:400)|le|150|ns<1s"
  # The same ratio for reading the objects' bytes once, from the same cold caches: what the
  # machine itself gives between near and far memory.
  echo "(reading the objects' bytes, 100,000 / 1,000)|$(cpu_ns long_text BM_LeaveRoomManyZones_ReadFloor/100000/iterations:8)|$(cpu_ns long_text BM_LeaveRoomManyZones_ReadFloor/1000/iterations:400)|info||ns"
  echo "repaint, 100,000 marked full-screen zones (floor: 1)|$(cpu_ns zone_passes BM_RepaintMarkedZones/100000)|$(cpu_ns zone_passes BM_RepaintMarkedZones/1)|le|3|ns"
  echo "brindock-check, 16 MiB of zones (floor: read it)|$(median "$out/flood.txt" check)|$(median "$out/flood.txt" read)|under|5|ns"
  echo "zone suggestions, 16 MiB of zones (floor: read it)|$(median "$out/flood.txt" suggest)|$(median "$out/flood.txt" read)|under|5|ns"
  echo "brindock-shots, 16 MiB of marked zones (floor: read)|$(median "$out/flood.txt" shots)|$(median "$out/flood.txt" read)|under|10|ns"
  # The old start-up floor goes through our own platform layer (the same window backend, the
  # same picture loader, the same font preparation): it is the program's own path, not a floor,
  # so it is shown for information only; the goal is the no-GL floor's row below.
  echo "(start-up / floor through our platform)|$(median "$out/window.txt" store2)|$(median "$out/window.txt" floor)|info||ms"
  echo "(start-up to the window's first frame)|$(median "$out/window.txt" store1)|$(median "$out/window.txt" floor)|info||ms"
  echo "clip decoding, 640 x 480 Cinepak 10 s|$(cpu_ns clip_decode BM_ClipDecode)|10000000000|speed|20|ns"
  echo "clip in a window: late or dropped frames|$((${late:-999} + ${dropped:-999}))|0|count|0|frames of ${frames:-?}, worst delay ${worst:-?} ms"
  # The headless floor no longer carries FFmpeg (the store loads its clip module with the first
  # clip): shown for information; the goals are against the no-GL floor below.
  echo "(peak memory walking / headless floor)|$(median "$out/memory.txt" walk)|$(median "$out/memory.txt" floor)|info||KiB"
  echo "-- against the no-GL floor (SDL alone, the window's own surface)||||"
  echo "start-up to the entry room, pause excluded|$(median "$out/window.txt" store2)|$(median "$out/window.txt" nogl)|le|1.5|ms"
  echo "peak memory at the entry room's frame|$(median "$out/window.txt" storerss)|$(median "$out/window.txt" noglrss)|le|2.5|KiB"
  # The walk plays the store's clips, so its floor decodes them through the same libraries.
  echo "peak memory walking the whole store|$(median "$out/memory.txt" walk)|$(median "$out/window.txt" noglclipsrss)|le|3|KiB"
  echo "peak memory, window, two clips and a room|$(median "$out/window.txt" winwalk)|$(median "$out/window.txt" noglclipsrss)|le|1.5|KiB"
  echo "room change (CargaSala, no pause)|$(cpu_ns room_change BM_CargaSala)|$(cpu_ns room_change BM_CargaSala_ReadFloor)|le|1.5|ns"
  echo "idle CPU over 10 s, store open|$(median "$out/window.txt" idle)|1|lt|1|% of a core"
  echo "zone click: press to the command's start|$(median "$out/window.txt" click)|$(median "$out/window.txt" clicklen)|plus|25|ms"
} >"$out/table.txt"

awk -F'|' '
  function show(v, unit) {
    if (v == "nan") return "n/a"
    if (unit ~ /^ns/) {
      if (v >= 1e9) return sprintf("%.2f s", v / 1e9)
      if (v >= 1e6) return sprintf("%.2f ms", v / 1e6)
      if (v >= 1e3) return sprintf("%.1f us", v / 1e3)
      return sprintf("%.0f ns", v)
    }
    if (unit == "ms") return sprintf("%.0f ms", v)
    if (unit == "KiB") return sprintf("%.1f MiB", v / 1024)
    return v
  }
  BEGIN {
    printf "%-42s %11s %11s %14s %16s  %s\n", "figure", "measured", "floor", "ratio", "goal", "met"
  }
  $1 ~ /^--/ { print $1; next }
  {
    name = $1; m = $2; f = $3; kind = $4; goal = $5; unit = $6
    ratio = ""; target = ""; met = ""
    bad = (m == "nan" || f == "nan" || m == "" || f == "")
    if (kind == "le" || kind == "info") {
      if (!bad && f > 0) ratio = sprintf("%.2f x", m / f)
      if (kind == "le") {
        target = "<= " goal " x"
        met = (!bad && f > 0 && m / f <= goal) ? "met" : "NOT MET"
        if (unit == "ns<1000") {
          target = target ", < 1 us"
          if (bad || m >= 1000) met = "NOT MET"
        }
        if (unit == "ns<1s") {
          target = target ", < 1 s"
          if (bad || m >= 1e9) met = "NOT MET"
        }
      }
    } else if (kind == "under") {
      if (!bad && f > 0) ratio = sprintf("%.0f x", m / f)
      target = "< " goal " s"
      met = (!bad && m < goal * 1e9) ? "met" : "NOT MET"
    } else if (kind == "speed") {
      if (!bad && m > 0) ratio = sprintf("%.1f x real", f / m)
      target = ">= " goal " x real"
      met = (!bad && m > 0 && f / m >= goal) ? "met" : "NOT MET"
    } else if (kind == "lt") {
      target = "< " goal " " unit
      met = (!bad && m < goal) ? "met" : "NOT MET"
      printf "%-42s %11s %11s %14s %16s  %s\n", name, sprintf("%.2f %%", m), "0", "", target, met
      next
    } else if (kind == "plus") {
      if (!bad) ratio = sprintf("+%.1f ms", m - f)
      target = "<= sound + " goal " ms"
      met = (!bad && m <= f + goal) ? "met" : "NOT MET"
      printf "%-42s %11s %11s %14s %16s  %s\n", name, sprintf("%.1f ms", m), sprintf("%.1f ms", f), ratio, target, met
      next
    } else if (kind == "count") {
      ratio = ""
      target = "0"
      met = (m == 0) ? "met" : "NOT MET"
      printf "%-42s %11s %11s %14s %16s  %s (%s)\n", name, m, "0", "", target, met, unit
      next
    }
    printf "%-42s %11s %11s %14s %16s  %s\n", name, show(m, unit), show(f, unit), ratio, target, met
  }' "$out/table.txt"
echo "(raw results in $out)"
