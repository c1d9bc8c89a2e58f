#!/usr/bin/env bash
# The bundled FFmpeg, for self-contained releases of the clip module (-DBRINDOCK_FFMPEG=bundled):
# Debian's FFmpeg source, pinned by version and by the checksums of the files it is built from,
# configured with only what the store's clips need (the AVI demuxer, the file protocol, the old
# AVI video codecs and their sound codecs, swscale and swresample), as static
# position-independent libraries.
#
#   scripts/build-ffmpeg.sh PREFIX            downloads (network needed) and builds into PREFIX
#   scripts/build-ffmpeg.sh --check PREFIX    exit 0 when PREFIX holds this very build; no network
#
# An explicit step, never run by configure: the default build links Debian's shared FFmpeg and
# downloads nothing. Use this one for a clip module that must run where Debian's FFmpeg is not
# installed; it gets no security updates from Debian, so move the pin to Debian's newest
# bookworm FFmpeg (version and checksums from `apt-cache showsrc ffmpeg`) when it changes.
#
# The source comes from Debian's archive through apt, with a source list of its own (the
# system's apt set-up is left as it is and root is not needed), and each file is checked against
# the checksums below. PREFIX/.config records what was built (pinned version, checksums,
# configuration); a PREFIX whose .config matches is left alone, any other is rebuilt. Concurrent
# runs for one PREFIX wait for each other.
set -euo pipefail

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
prefix=${1:?usage: build-ffmpeg.sh [--check] PREFIX}
jobs=${JOBS:-$(nproc)}

# The pinned source: Debian bookworm's FFmpeg.
FFMPEG_VERSION=7:5.1.9-0+deb12u1
FFMPEG_SHA256="\
055f82fca9a92f1d47216be2c2488d09373c7ca154806fbc36b0127c191d5104  ffmpeg_5.1.9-0+deb12u1.dsc
d9b593bb2ba93d4b50f74177e0cdcd41747e708596367deed0c30348a71dd176  ffmpeg_5.1.9.orig.tar.xz
71b20472ecd2764bc98e3229d34c0f7c8dcfe4a6cbacc23fd5604c23bac04632  ffmpeg_5.1.9-0+deb12u1.debian.tar.xz"

# What the clip module decodes. Changing this list rebuilds.
DEMUXERS=avi
PROTOCOLS=file
DECODERS=cinepak,msvideo1,msrle,indeo2,indeo3,indeo4,indeo5,rawvideo,mjpeg,mpeg4,msmpeg4v1,msmpeg4v2,msmpeg4v3,h263
DECODERS=$DECODERS,pcm_u8,pcm_s16le,pcm_s24le,pcm_s32le,pcm_f32le,pcm_alaw,pcm_mulaw
DECODERS=$DECODERS,adpcm_ms,adpcm_ima_wav,mp2,mp3,gsm_ms
PARSERS=mpegaudio,mpeg4video,mjpeg,h263
options=(
  --enable-pic --enable-static --disable-shared
  --disable-programs --disable-doc --disable-debug --disable-autodetect --disable-network
  --disable-x86asm --disable-avdevice --disable-avfilter --disable-postproc
  --disable-everything --enable-swscale --enable-swresample
  --enable-demuxer="$DEMUXERS" --enable-protocol="$PROTOCOLS"
  --enable-decoder="$DECODERS" --enable-parser="$PARSERS"
)
wanted="ffmpeg $FFMPEG_VERSION $(echo "$FFMPEG_SHA256" | awk '{print $1}' | tr '\n' ' ')${options[*]}"

built() {
  [ -f "$prefix/.config" ] && [ "$(cat "$prefix/.config")" = "$wanted" ] &&
    [ -f "$prefix/lib/libavformat.a" ] && [ -f "$prefix/COPYING.LGPLv2.1" ]
}
if $check; then
  built && exit 0
  echo "build-ffmpeg: $prefix does not hold the pinned FFmpeg $FFMPEG_VERSION" >&2
  exit 1
fi
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
config=(--prefix="$prefix" "${options[@]}")

exec 9>"$prefix/.lock"
flock 9
if built; then exit 0; fi
rm -rf "$prefix/include" "$prefix/lib" "$prefix/.config"

work=$(mktemp -d "${TMPDIR:-/tmp}/brindock-ffmpeg.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "build-ffmpeg: fetching Debian's FFmpeg source $FFMPEG_VERSION" >&2
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
. /etc/os-release
{
  echo "deb-src http://deb.debian.org/debian ${VERSION_CODENAME:-bookworm} main"
  echo "deb-src http://deb.debian.org/debian ${VERSION_CODENAME:-bookworm}-updates main"
  echo "deb-src http://deb.debian.org/debian-security ${VERSION_CODENAME:-bookworm}-security main"
} >"$work/apt/sources.list"
apt_opts=(-q -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")
apt-get "${apt_opts[@]}" update >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  echo "build-ffmpeg: cannot read Debian's source indexes" >&2
  exit 1
}
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "ffmpeg=$FFMPEG_VERSION" \
  >>"$work/apt.log" 2>&1) || {
  cat "$work/apt.log" >&2
  echo "build-ffmpeg: cannot download Debian's FFmpeg source $FFMPEG_VERSION (when Debian has" \
    "moved on, move the pin at the top of this script)" >&2
  exit 1
}
(cd "$work/src" && echo "$FFMPEG_SHA256" | sha256sum --check --strict --quiet) || {
  echo "build-ffmpeg: the downloaded source does not match the pinned checksums" >&2
  exit 1
}
dsc=$work/src/$(echo "$FFMPEG_SHA256" | awk '/\.dsc$/ {print $2}')
dpkg-source -x "$dsc" "$work/src/ffmpeg" >>"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  echo "build-ffmpeg: cannot unpack $dsc" >&2
  exit 1
}

echo "build-ffmpeg: building $(basename "$dsc" .dsc) into $prefix" >&2
mkdir -p "$work/build"
(cd "$work/build" && "$work/src/ffmpeg/configure" "${config[@]}" >"$work/configure.log" 2>&1) || {
  tail -n 30 "$work/configure.log" >&2
  tail -n 30 "$work/build/ffbuild/config.log" >&2 || true
  exit 1
}
make -C "$work/build" -j "$jobs" >"$work/make.log" 2>&1 || {
  tail -n 40 "$work/make.log" >&2
  exit 1
}
make -C "$work/build" install >>"$work/make.log" 2>&1
cp "$work/src/ffmpeg/COPYING.LGPLv2.1" "$prefix/COPYING.LGPLv2.1"
echo "$wanted" >"$prefix/.config"
