#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Brindock need.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev clang-format
  libsdl2-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libfreetype-dev libfontconfig-dev libpng-dev
  libspeechd-dev speech-dispatcher speech-dispatcher-audio-plugins libao4
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick xfonts-base python3-minimal
  xcompmgr weston
  fonts-wine fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  dpkg-dev debhelper devscripts file lintian desktop-file-utils appstream util-linux
)
# The Windows launcher's cross compiler, and Wine for the journey that plays the store from a
# stand-in game under it (wine32 is an i386 package).
WINE_PACKAGES=(gcc-mingw-w64-i686 wine wine32:i386 wine64)
PACKAGES+=("${WINE_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
