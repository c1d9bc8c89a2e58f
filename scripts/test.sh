#!/usr/bin/env bash
# Builds Brindock and runs every test twice: in the Debian package's build (obj-TRIPLET/, whose
# packages land in out/deb/ and are checked, installed and built a second time for
# reproducibility) and in an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/;
# the platform and store suites built for arm64 and s390x run under qemu; then the unit and
# headless suites in a ThreadSanitizer build (build-tsan/), and a short fuzz run.
# End-to-end tests need an X display; without one, the tests run under Xvfb.
# JOBS sets the build and test parallelism (default: the number of processors).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
# The arm64 and s390x cross compilers, qemu, and the two architectures' sysroots.
bash scripts/install-cross-deps.sh all

export JOBS="${JOBS:-$(nproc)}"
export SDL_AUDIODRIVER=dummy

run_e2e() {  # run_e2e COMMAND...: under Xvfb when there is no display
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "test.sh: no DISPLAY and no xvfb-run; install xvfb" >&2
      return 1
    fi
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
  fi
}

run_ctest() {  # run_ctest BUILD_DIR [CTEST ARGUMENTS...]
  local build_dir="$1"
  shift
  # Every suite and journey can run beside the others (each journey has an X server of its own).
  run_e2e ctest --test-dir "$build_dir" --output-on-failure -j "${CTEST_JOBS:-$JOBS}" "$@"
}

# The normal build is configured, built and tested with the network cut off (a network
# namespace of its own), which proves that nothing is downloaded at build or test time.
offline=()
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  offline=(unshare -n)
else
  echo "test.sh: not root: the normal build runs with the network on" >&2
fi

# The Debian packages' own checks: lintian (pedantic, informational tags too) on the source
# package, the .changes and every .deb; the hardening flags in every program and the clip module;
# the desktop entry and the AppStream metainfo; then the packages installed, played with the
# build out of reach, and purged (tests/package/package_sample.sh).
package_checks() {  # package_checks BUILD_DIR OUTDIR
  local build=$1 out=$2
  local debs=("$out"/*.deb)
  echo "lintian ${out}/"
  lintian --fail-on error,warning,info,pedantic --info --pedantic "$out"/*.dsc "$out"/*.changes "${debs[@]}" || return 1
  local root
  root=$(mktemp -d)
  for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done
  # The flags dpkg-buildflags gives with hardening=+all on Debian 12 (no control-flow protection
  # there). The clip module copies only buffers whose size the compiler cannot know, so it has no
  # fortified call to show: its objects are checked for the flag instead.
  hardening-check --nocfprotection "$root"/usr/bin/brindock "$root"/usr/bin/brindock-{check,replay,shots,storegen} &&
    hardening-check --nocfprotection --nofortify "$root"/usr/lib/brindock/brindock_media.so &&
    python3 - "$build/compile_commands.json" <<'PY' || { rm -rf "$root"; return 1; }
import json, sys
units = [u for u in json.load(open(sys.argv[1])) if "/src/" in u["file"]]
bare = [u["file"] for u in units if "-D_FORTIFY_SOURCE=" not in u["command"]]
if not units or bare:
    sys.exit("built without _FORTIFY_SOURCE: %s" % (bare or "no source files"))
PY
  desktop-file-validate "$root"/usr/share/applications/*.desktop || { rm -rf "$root"; return 1; }
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || { rm -rf "$root"; return 1; }
  rm -rf "$root"
  E2E_SCREEN=1024x768x24 bash tests/package/package_sample.sh "$build" "${debs[@]}"
}

# Reproducible builds: the source package built again from its .dsc in another folder, later,
# under another umask, time zone and locale, without the tests, must give the same .deb files
# bit for bit; on a difference diffoscope shows where.
reproducible() {  # reproducible OUTDIR
  local out=$1 other deb differ=0
  other=$(mktemp -d "${TMPDIR:-/tmp}/brindock-again.XXXXXX")
  mkdir -p "$other/a/second/path"
  dpkg-source -x "$out"/brindock_*.dsc "$other/a/second/path/brindock" >/dev/null || return 1
  (
    # No compiler cache: every object is compiled again.
    cd "$other/a/second/path/brindock" && umask 0002 &&
      CCACHE_DISABLE=1 TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck \
        dpkg-buildpackage -us -uc -b -j"$JOBS" >"$other/build.log" 2>&1
  ) || { tail -n 40 "$other/build.log"; rm -rf "$other"; return 1; }
  for deb in "$out"/*.deb; do
    if cmp "$deb" "$other/a/second/path/${deb##*/}"; then
      echo "the same bytes: ${deb##*/}"
    else
      differ=1
      command -v diffoscope >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends diffoscope-minimal >/dev/null
      diffoscope --text - "$deb" "$other/a/second/path/${deb##*/}" | head -n 400
    fi
  done
  rm -rf "$other"
  return "$differ"
}

failed=()

echo "== formatting (scripts/format-check.sh)"
bash scripts/format-check.sh || failed+=("formatting")

# The normal build is the Debian package's: dpkg-buildpackage makes the source package and the
# binary packages in out/deb/, building in obj-TRIPLET/ with Debian's flags and running the
# suites that need no display (dh_auto_test); the benchmarks are built too and warnings are
# errors (build profiles pkg.brindock.bench and pkg.brindock.werror). The journeys then run on
# that same build.
pkg_build="obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)"
echo "== package build ($pkg_build/, out/deb/), network cut off"
if rm -rf out/deb && "${offline[@]}" bash scripts/build-deb.sh out/deb \
  -Ppkg.brindock.bench,pkg.brindock.werror; then
  echo "== journeys of the package build"
  "${offline[@]}" bash -c "$(declare -f run_e2e run_ctest); run_ctest $pkg_build -R '^e2e_'" ||
    failed+=("journeys")
  echo "== the packages: lintian, hardening, desktop entry, metainfo, installed and purged"
  package_checks "$pkg_build" out/deb || failed+=("package checks")
  echo "== reproducible: the packages built again elsewhere"
  reproducible out/deb || failed+=("reproducible build")
  # The platform and store suites built for arm64 and the big-endian s390x and run under qemu,
  # with the sample store drawn here (scripts/cross-test.sh). Not beside the journeys: those
  # keep both cores of a small machine busy, and a compiler beside them makes their timings
  # fail.
  echo "== arm64 and s390x: the platform and store suites under qemu"
  SAMPLE_STORE="$pkg_build/sample-store" "${offline[@]}" bash scripts/cross-test.sh all ||
    failed+=("arm64 and s390x")
else
  failed+=("package build")
fi

echo "== sanitizer build (build-asan/)"
# The instrumented suites are split into as many entries as run at once (googletest's shards),
# not one entry per case as in the package build: there every case's set-up costs seconds.
shards=$((JOBS < 4 ? JOBS : 4))
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDOCK_SANITIZE=ON \
  -DBRINDOCK_BENCH=OFF -DBRINDOCK_TEST_SHARDS="$shards" -DBRINDOCK_WERROR=ON
cmake --build build-asan -j "$JOBS"
(
  export ASAN_OPTIONS="detect_leaks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The dialogs journey runs its full count in the normal build; here a shorter one.
  export E2E_DIALOG_QUESTIONS="${E2E_DIALOG_QUESTIONS:-40}" E2E_DIALOG_WEB_RUNS="${E2E_DIALOG_WEB_RUNS:-6}"
  # The instrumented programs are several times slower and larger: at most four suites and
  # journeys at once (the store suite, the longest, sets the stage's time in any case).
  export CTEST_JOBS=$((JOBS < 4 ? JOBS : 4))
  if [ -f scripts/lsan.supp ]; then
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  fi
  # A journey that fails here is run once more before it counts: under the sanitizers a store
  # has now and then been seen to show no window at its start (not yet understood; the normal
  # build's journeys get no second run).
  run_ctest build-asan --repeat until-pass:2
) || failed+=("sanitizer build")

# The threads' shared state (the signal watcher and its emergency save, the sound device's
# callback, the clip module's reader, the read-ahead): the unit and headless suites under
# ThreadSanitizer, with no suppression of our own code. Any report fails the run.
echo "== thread sanitizer build (build-tsan/): the unit and headless suites"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDOCK_TSAN=ON \
  -DBRINDOCK_BENCH=OFF -DBRINDOCK_TEST_SHARDS="$shards" -DBRINDOCK_WERROR=ON
cmake --build build-tsan -j "$JOBS" --target platform_tests store_tests sample-store
(
  export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"
  # The random walk runs on the main thread alone: a short one is enough here.
  export BRINDOCK_WALK_EVENTS="${BRINDOCK_WALK_EVENTS:-4000}"
  # The suites' entries: shards (platform_1of4...), or one each (platform) with one job.
  run_ctest build-tsan -R '^(platform|store)(_[0-9]+of[0-9]+)?$' --no-tests=error
) || failed+=("thread sanitizer build")

# --- Final step: a short fuzz run of every libFuzzer target (scripts/fuzz.sh, build-fuzz/).
# FUZZ_SECONDS sets the time per target (0 skips the step). A crash, a sanitizer report or a
# leak in a target fails the run; the targets need clang.
FUZZ_SECONDS="${FUZZ_SECONDS:-12}"
echo "== short fuzz run (build-fuzz/, ${FUZZ_SECONDS}s per target)"
if [ "$FUZZ_SECONDS" = 0 ]; then
  echo "test.sh: FUZZ_SECONDS=0; the short fuzz run is skipped"
elif ! command -v clang++ >/dev/null 2>&1; then
  echo "test.sh: clang++ not found; the short fuzz run is skipped (scripts/install-deps.sh installs clang)"
else
  JOBS="$JOBS" bash scripts/fuzz.sh "$FUZZ_SECONDS" || failed+=("fuzz run")
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "== tests failed in: ${failed[*]}" >&2
  exit 1
fi
echo "== all tests passed"
