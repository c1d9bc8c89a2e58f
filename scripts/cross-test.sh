#!/usr/bin/env bash
# scripts/cross-test.sh ARCH [BUILD_DIR]: cross-builds the platform and store suites (which
# hold the formats' tests) for ARCH (arm64, or the big-endian s390x) and runs them under
# qemu-user-static; no binfmt is needed. ARCH "all" does arm64 and s390x side by side (in
# build-arm64/ and build-s390x/, each line of output marked with its architecture).
#
# What it needs comes from scripts/install-cross-deps.sh ARCH (run it first, with the network):
# the cross compiler and qemu on the machine, and a sysroot of ARCH's packages.
# - SYSROOT=DIR: that sysroot (default build-sysroot-ARCH in the repository). SYSROOT= (empty)
#   uses ARCH's multiarch -dev packages installed beside the machine's own instead (a chroot).
# - SAMPLE_STORE=DIR: a sample store drawn natively (build/sample-store). The store suite then
#   copies it instead of drawing a store under emulation for each case, and its check that
#   drawing again gives the same bytes compares the emulated generator's store with it.
# - BRINDOCK_WALK_EVENTS: the random walk's steps (default 4000, as in the ThreadSanitizer build).
# - JOBS: parallel build jobs (default: the number of processors).
# Exits non-zero, with a line saying what failed, on any failure.
set -euo pipefail

usage() { echo "usage: scripts/cross-test.sh arm64|s390x|all [BUILD_DIR]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
arch=$1
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$arch" = all ]; then
  [ $# -eq 1 ] || usage
  status=$(mktemp -d)
  trap 'rm -rf "$status"' EXIT
  for a in arm64 s390x; do
    { bash "$0" "$a" 2>&1 && echo 0 >"$status/$a" || echo 1 >"$status/$a"; } | sed -u "s/^/[$a] /" &
  done
  wait
  for a in arm64 s390x; do
    [ "$(cat "$status/$a" 2>/dev/null)" = 0 ] || { echo "cross-test.sh: $a failed (see the lines marked [$a])" >&2; exit 1; }
  done
  echo "cross-test.sh: arm64 and s390x passed"
  exit 0
fi

case $arch in
  arm64) triplet=aarch64-linux-gnu ;;
  s390x) triplet=s390x-linux-gnu ;;
  *) usage ;;
esac
build=${2:-$root/build-$arch}
sysroot=${SYSROOT-$root/build-sysroot-$arch}
fail() { echo "cross-test.sh: $arch: $*" >&2; exit 1; }

tools=("$triplet-g++" "qemu-${triplet%%-*}-static" cmake ninja)
if [ -n "$sysroot" ]; then
  tools+=(pkg-config)
  [ -f "$sysroot/.sysroot-packages" ] ||
    fail "no sysroot in $sysroot: run scripts/install-cross-deps.sh $arch first"
  sysroot=$(cd "$sysroot" && pwd)
else
  tools+=("$triplet-pkg-config")
fi
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-cross-deps.sh $arch"
done

# Each suite as one entry: under the emulator every case's set-up costs seconds, and there is
# no list of cases to read from a binary at build time.
config=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DBRINDOCK_BENCH=OFF
  -DCMAKE_SYSROOT="$sysroot" -DBRINDOCK_TEST_SHARDS=1)
# Optimised as the normal build, without its debug information: a quarter less compile time,
# and nobody debugs these programs where they are built.
config+=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")
if [ -n "${SAMPLE_STORE:-}" ]; then
  [ -d "$SAMPLE_STORE/rooms" ] || fail "SAMPLE_STORE=$SAMPLE_STORE holds no sample store"
  config+=(-DBRINDOCK_TEST_SAMPLE_STORE="$(cd "$SAMPLE_STORE" && pwd)")
else
  config+=(-DBRINDOCK_TEST_SAMPLE_STORE=)
fi

start=$(date +%s)
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja "${config[@]}" >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  fail "configuring $build failed"
}
# The two suites alone: the sample store is drawn by the suite itself (or copied).
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target platform_tests store_tests ||
  fail "the build in $build failed"
echo "cross-test.sh: $arch built in $(($(date +%s) - start)) s"

start=$(date +%s)
# qemu-user takes the huge-page advice of madvise and does nothing with it (a hint, so it
# answers success), so the one case that reads the advice back from the kernel cannot pass
# under it; the allocation itself is checked by the other large-block cases.
export GTEST_FILTER="-LargeBlocks.BigBlocksAreHugePageAlignedAndAdvised"
echo "cross-test.sh: left out under qemu: LargeBlocks.BigBlocksAreHugePageAlignedAndAdvised"
export BRINDOCK_WALK_EVENTS="${BRINDOCK_WALK_EVENTS:-4000}"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" -R '^(platform|store)$' -j2 --no-tests=error --output-on-failure \
  --timeout 3600 ||
  fail "the platform or store suite failed under qemu (above)"
echo "cross-test.sh: $arch suites ran in $(($(date +%s) - start)) s"
