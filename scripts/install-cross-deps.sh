#!/usr/bin/env bash
# scripts/install-cross-deps.sh ARCH [SYSROOT]: what scripts/cross-test.sh ARCH needs, on a
# Debian 12 machine (run as root, or with sudo; needs the network):
# - on the machine itself, the cross compiler for ARCH, qemu-user-static, cmake and ninja;
# - in SYSROOT (default build-sysroot-ARCH in the repository), the -dev packages of ARCH, their
#   libraries, the C library and the fonts, only extracted (never installed or configured), so
#   that the machine's own packages are not touched and the programs built against it load one
#   consistent set of libraries under qemu-ARCH-static -L SYSROOT. Multiarch -dev packages beside
#   the machine's own would need the same version of every shared library on both architectures,
#   which a mirror without the security updates of ARCH (s390x) cannot give.
# Idempotent: a SYSROOT that is complete for the current package list is kept as it is.
# MIRROR sets the Debian mirror (default http://deb.debian.org/debian).
set -euo pipefail

usage() { echo "usage: scripts/install-cross-deps.sh arm64|s390x|all [SYSROOT]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
arch=$1
case $arch in
  arm64) triplets=(aarch64-linux-gnu) ;;
  s390x) triplets=(s390x-linux-gnu) ;;
  all) [ $# -eq 1 ] || usage; triplets=(aarch64-linux-gnu s390x-linux-gnu) ;;
  *) usage ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
mirror=${MIRROR:-http://deb.debian.org/debian}

# On the machine: the compiler runs natively, the programs it builds under qemu.
HOST_PACKAGES=(qemu-user-static cmake ninja-build pkg-config)
for t in "${triplets[@]}"; do HOST_PACKAGES+=(g++-"$t"); done
# In the sysroot, for ARCH: the -dev packages of scripts/install-deps.sh that the platform and
# store suites link, and the fonts the sample-store generator draws with (the same files as the
# machine's, as both come from the same mirror).
SYSROOT_PACKAGES=(
  libc6-dev libstdc++-12-dev
  libsdl2-dev libx11-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libfreetype-dev libfontconfig-dev libpng-dev libspeechd-dev
  libgtest-dev libgmock-dev
  fontconfig-config fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-wine
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${HOST_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-cross-deps.sh: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$arch" = all ]; then
  # Both sysroots side by side (apt of the machine is done with above).
  bash "$0" arm64 & pid=$!
  status=0
  bash "$0" s390x || status=1
  wait $pid || status=1
  exit $status
fi
sysroot=${2:-$root/build-sysroot-$arch}
stamp=$sysroot/.sysroot-packages
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${SYSROOT_PACKAGES[*]}" ]; then
  exit 0
fi

# apt of the machine, with a state of its own: an empty package database of ARCH alone, so that
# every dependency is fetched, and the mirror's bookworm and bookworm-updates (bookworm-security
# may not be there for ARCH).
# Only a folder that this script made (or an empty one) is ever emptied.
if [ -d "$sysroot" ] && [ ! -f "$stamp" ] && [ -n "$(ls -A "$sysroot")" ]; then
  echo "install-cross-deps.sh: $sysroot is not empty and not a sysroot made here; name another" >&2
  exit 1
fi
echo "install-cross-deps.sh: making the $arch sysroot in $sysroot"
rm -rf "$sysroot"
apt_dir=$sysroot.apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir"/{lists/partial,archives/partial,etc/preferences.d} "$sysroot"
: >"$apt_dir/status"
cat >"$apt_dir/etc/sources.list" <<EOF
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-updates main
EOF
apt_opts=(
  -o APT::Architecture="$arch" -o APT::Architectures="$arch"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status"
  -o Dir::Cache="$apt_dir" -o Dir::Cache::archives="$apt_dir/archives"
  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
  -o Dir::Etc::SourceList="$apt_dir/etc/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::Etc::Preferences="$apt_dir/etc/preferences"
  -o Dir::Etc::PreferencesParts="$apt_dir/etc/preferences.d"
  -o APT::Install-Recommends=false -o APT::Get::AllowUnauthenticated=false
  -o Debug::NoLocking=true
)
apt-get "${apt_opts[@]}" update -qq
apt-get "${apt_opts[@]}" install -y -qq --download-only "${SYSROOT_PACKAGES[@]}" >/dev/null
debs=("$apt_dir"/archives/*.deb)
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$sysroot"; done
echo "install-cross-deps.sh: extracted ${#debs[@]} packages of $arch into $sysroot"

# Links that name their target by an absolute path (libm.so -> /lib/.../libm.so.6 ...) are made
# relative, so that the linker finds the sysroot's file and never the machine's.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
rm -rf "$apt_dir"
echo "${SYSROOT_PACKAGES[*]}" >"$stamp"
