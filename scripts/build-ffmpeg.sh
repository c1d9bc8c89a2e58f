#!/usr/bin/env bash
# Builds the FFmpeg that the clip module links: Debian's own FFmpeg source, configured with only
# what the store's clips need (the AVI demuxer, the file protocol, the old AVI video codecs and
# their sound codecs, swscale and swresample), as static position-independent libraries.
#
#   scripts/build-ffmpeg.sh PREFIX
#
# Debian's shared FFmpeg links about a hundred libraries (encoders, network protocols, TLS, SVG,
# module music) that a clip of the store never uses; loaded, they cost 20 MiB or more of
# resident memory while a clip plays, and every demuxer and decoder of FFmpeg is reachable from
# a store's clip file. This build has none of that.
#
# The source comes from Debian's archive through apt (signed indexes, checked hashes), with a
# source list of its own, so the system's apt set-up is left as it is and root is not needed.
# The result is PREFIX/{include,lib}; PREFIX/.config holds the configuration it was built with,
# and a PREFIX whose .config matches is left alone. Concurrent runs for one PREFIX wait for each
# other.
set -euo pipefail

prefix=${1:?usage: build-ffmpeg.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
jobs=${JOBS:-$(nproc)}

# What the clip module decodes. Changing this list rebuilds.
DEMUXERS=avi
PROTOCOLS=file
DECODERS=cinepak,msvideo1,msrle,indeo2,indeo3,indeo4,indeo5,rawvideo,mjpeg,mpeg4,msmpeg4v1,msmpeg4v2,msmpeg4v3,h263
DECODERS=$DECODERS,pcm_u8,pcm_s16le,pcm_s24le,pcm_s32le,pcm_f32le,pcm_alaw,pcm_mulaw
DECODERS=$DECODERS,adpcm_ms,adpcm_ima_wav,mp2,mp3,gsm_ms
PARSERS=mpegaudio,mpeg4video,mjpeg,h263
config=(
  --prefix="$prefix" --enable-pic --enable-static --disable-shared
  --disable-programs --disable-doc --disable-debug --disable-autodetect --disable-network
  --disable-x86asm --disable-avdevice --disable-avfilter --disable-postproc
  --disable-everything --enable-swscale --enable-swresample
  --enable-demuxer="$DEMUXERS" --enable-protocol="$PROTOCOLS"
  --enable-decoder="$DECODERS" --enable-parser="$PARSERS"
)
wanted="ffmpeg source $(dpkg-query -W -f='${Version}' libavcodec-dev 2>/dev/null || echo any) ${config[*]}"

exec 9>"$prefix/.lock"
flock 9
if [ -f "$prefix/.config" ] && [ "$(cat "$prefix/.config")" = "$wanted" ] &&
  [ -f "$prefix/lib/libavformat.a" ]; then
  exit 0
fi
rm -rf "$prefix/include" "$prefix/lib" "$prefix/.config"

work=$(mktemp -d "${TMPDIR:-/tmp}/brindock-ffmpeg.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "build-ffmpeg: fetching Debian's FFmpeg source" >&2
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
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only ffmpeg >>"$work/apt.log" 2>&1) || {
  cat "$work/apt.log" >&2
  echo "build-ffmpeg: cannot download Debian's FFmpeg source" >&2
  exit 1
}
dsc=$(ls "$work"/src/ffmpeg_*.dsc | head -n 1)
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
