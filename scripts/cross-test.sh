#!/usr/bin/env bash
# scripts/cross-test.sh ARCH [BUILD_DIR]: cross-builds the platform and store suites (which
# hold the formats' tests) for ARCH (arm64, or the big-endian s390x) and runs them under
# qemu-user-static; no binfmt is needed. The sample store is drawn by the ARCH build too
# (through qemu); with REFERENCE_STORE=DIR it must hold exactly the bytes of DIR, a store drawn
# on another machine.
#
# Needs Debian 12 (a machine or a chroot) with crossbuild-essential-ARCH, qemu-user-static,
# cmake, ninja-build, and the -dev packages of scripts/install-deps.sh for ARCH
# (libsdl2-dev:ARCH libavformat-dev:ARCH ... googletest's libgtest-dev:ARCH libgmock-dev:ARCH)
# beside the fonts (fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-wine).
# JOBS sets the parallel build jobs (default 6).
set -euo pipefail

usage() { echo "usage: scripts/cross-test.sh arm64|s390x [BUILD_DIR]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
arch=$1
case $arch in
  arm64) triplet=aarch64-linux-gnu ;;
  s390x) triplet=s390x-linux-gnu ;;
  *) usage ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-$arch}

for tool in "$triplet-g++" "$triplet-pkg-config" "qemu-${triplet%%-*}-static" cmake ninja; do
  command -v "$tool" >/dev/null || {
    echo "cross-test.sh: $tool is missing (see the comment at the top of this script)" >&2
    exit 1
  }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDOCK_BENCH=OFF
start=$(date +%s)
cmake --build "$build" -j"${JOBS:-6}" --target platform_tests store_tests sample-store
echo "cross-test.sh: $arch built in $(($(date +%s) - start)) s"

if [ -n "${REFERENCE_STORE:-}" ]; then
  # The store's data; the build also puts the programs and the clip module beside it.
  differ=0
  for part in rooms misc database Sonidos; do
    diff -r -q "$REFERENCE_STORE/$part" "$build/sample-store/$part" || differ=1
  done
  if [ $differ = 1 ]; then
    echo "cross-test.sh: the sample store drawn on $arch differs from $REFERENCE_STORE" >&2
    exit 1
  fi
  echo "cross-test.sh: the sample store drawn on $arch is the one in $REFERENCE_STORE"
fi

start=$(date +%s)
# Under emulation a suite runs many times slower than natively. The random walk's steps are the
# same code on every machine: a fifth of it, as in the sanitizer builds, unless
# BRINDOCK_WALK_EVENTS says otherwise.
export BRINDOCK_WALK_EVENTS="${BRINDOCK_WALK_EVENTS:-20000}"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" -R '^(platform|store)$' --output-on-failure --timeout 5400
echo "cross-test.sh: $arch suites ran in $(($(date +%s) - start)) s"
