#!/usr/bin/env bash
# Builds the Debian source package and its binary packages (brindock, brindock-data,
# brindock-wine and brindock-dbgsym) from debian/ with dpkg-buildpackage, unsigned:
#
#   scripts/build-deb.sh OUTDIR [DPKG-BUILDPACKAGE OPTIONS...]
#
# e.g. scripts/build-deb.sh out, or scripts/build-deb.sh out -b for the binary packages alone.
# DEB_BUILD_OPTIONS=nocheck leaves the tests out. The build runs in the source tree
# (obj-<triplet>/), and what dpkg-buildpackage leaves in the tree's parent folder is moved into
# OUTDIR; the paths of the .deb files are printed, one a line.
set -euo pipefail

out=${1:?usage: build-deb.sh OUTDIR [DPKG-BUILDPACKAGE OPTIONS...]}
shift
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source=$(pwd)
parent=$(dirname "$source")

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
changes="$parent/brindock_${version}_${arch}.changes"
for opt in "$@"; do
  case $opt in -S | --build=source) changes="$parent/brindock_${version}_source.changes" ;; esac
done
rm -f "$changes"
dpkg-buildpackage -us -uc -j"${JOBS:-$(nproc)}" "$@" >&2

# Everything the .changes lists, and the .changes itself.
files=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes")
for f in $files; do mv -f "$parent/$f" "$out/"; done
mv -f "$changes" "$out/"
for f in $files; do
  case $f in *.deb) echo "$out/$f" ;; esac
done
