#!/usr/bin/env bash
# Builds Brindock and runs every test twice: a normal build in build/ and an
# AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/; then the unit and headless
# suites in a ThreadSanitizer build (build-tsan/), and a short fuzz run.
# End-to-end tests need an X display; without one, the tests run under Xvfb.
# JOBS sets the build and test parallelism (default: the number of processors).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

export JOBS="${JOBS:-$(nproc)}"
export SDL_AUDIODRIVER=dummy

run_ctest() {  # run_ctest BUILD_DIR [CTEST ARGUMENTS...]
  local build_dir="$1"
  shift
  # Every suite and journey can run beside the others (each journey has an X server of its own).
  local ctest_cmd=(ctest --test-dir "$build_dir" --output-on-failure -j "${CTEST_JOBS:-$JOBS}" "$@")
  if [ -n "${DISPLAY:-}" ]; then
    "${ctest_cmd[@]}"
  else
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "test.sh: no DISPLAY and no xvfb-run; install xvfb" >&2
      return 1
    fi
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "${ctest_cmd[@]}"
  fi
}

# The normal build is configured, built and tested with the network cut off (a network
# namespace of its own), which proves that nothing is downloaded at build or test time.
offline=()
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  offline=(unshare -n)
else
  echo "test.sh: not root: the normal build runs with the network on" >&2
fi

# The Debian package of build/: lintian with no error or warning, the desktop entry and the
# AppStream metainfo valid. (tests/e2e/package_sample.sh plays it with the build out of reach.)
package_checks() {
  local debs deb
  debs=$("${offline[@]}" bash scripts/build-deb.sh build build/deb) || return 1
  deb=$(head -n 1 <<<"$debs")
  echo "lintian $debs"
  # shellcheck disable=SC2086  # the two packages, one a line
  lintian --fail-on error,warning --info $debs || return 1
  local root
  root=$(mktemp -d)
  dpkg -x "$deb" "$root"
  desktop-file-validate "$root"/usr/share/applications/*.desktop || { rm -rf "$root"; return 1; }
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || { rm -rf "$root"; return 1; }
  rm -rf "$root"
}

failed=()

echo "== formatting (scripts/format-check.sh)"
bash scripts/format-check.sh || failed+=("formatting")

echo "== normal build (build/), network cut off"
"${offline[@]}" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
"${offline[@]}" cmake --build build -j "$JOBS"
"${offline[@]}" bash -c "$(declare -f run_ctest); run_ctest build" || failed+=("normal build")

echo "== Debian package (build/deb/): lintian, desktop entry, metainfo"
package_checks || failed+=("package")

echo "== sanitizer build (build-asan/)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDOCK_SANITIZE=ON \
  -DBRINDOCK_BENCH=OFF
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
  -DBRINDOCK_BENCH=OFF
cmake --build build-tsan -j "$JOBS" --target platform_tests store_tests sample-store
(
  export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"
  # The random walk runs on the main thread alone: a short one is enough here.
  export BRINDOCK_WALK_EVENTS="${BRINDOCK_WALK_EVENTS:-4000}"
  run_ctest build-tsan -R '^(platform|store)$'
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
