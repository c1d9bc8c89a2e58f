#!/usr/bin/env bash
# Makes the Debian package of a configured build folder, and its debug-symbols package:
#
#   scripts/build-deb.sh BUILD_DIR [OUTDIR]     (OUTDIR defaults to BUILD_DIR/deb)
#
# The build's install (prefix /usr) is staged, each ELF file's debug information is moved into
# brindock-dbgsym (/usr/lib/debug/.build-id/) and the file stripped as Debian strips it, the
# dependencies are worked out by dpkg-shlibdeps from the libraries the programs and the clip
# module link, and both packages are built with dpkg-deb (files owned by root). The package's
# fields come from the configuration (BUILD_DIR/packaging/deb.env: version, maintainer).
# Prints the paths of the packages made.
set -euo pipefail

build=$(cd "${1:?usage: build-deb.sh BUILD_DIR [OUTDIR]}" && pwd)
out=${2:-$build/deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# shellcheck source=/dev/null
. "$build/packaging/deb.env"

# What the install takes (not the tests or benchmarks); the Windows launcher when the cross
# compiler was found.
targets=(brindock brindock-storegen brindock-check brindock-shots brindock-replay brindock_media
  sample-store icons compressed-docs)
if [ -f "$build/launcher/brindock-wine-setup" ]; then targets+=(brindock-launcher); fi
cmake --build "$build" --target "${targets[@]}" >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/brindock-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
dbg=$work/dbgsym
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

# Debian-only: the lintian overrides (the store's font names; the reasons are in the file).
mkdir -p "$root/usr/share/lintian/overrides"
install -m 0644 "$SOURCE/packaging/lintian-overrides" "$root/usr/share/lintian/overrides/$PACKAGE"

# Modes as Debian installs them: folders 0755, files 0644, programs 0755.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*

# Debug information aside, then strip: programs as dh_strip does, the module as a shared object.
elves=()
build_ids=()
while IFS= read -r -d '' f; do
  if [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" != '177ELF' ]; then continue; fi
  elves+=("$f")
  id=$(readelf -n "$f" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p' | head -n 1)
  [ -n "$id" ] || {
    echo "build-deb: $f has no build ID" >&2
    exit 1
  }
  build_ids+=("$id")
  debug_file="$dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  mkdir -p "$(dirname "$debug_file")"
  objcopy --only-keep-debug --compress-debug-sections "$f" "$debug_file"
  chmod 0644 "$debug_file"
  case "$f" in
    *.so) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$f" ;;
    *) strip --remove-section=.comment --remove-section=.note "$f" ;;
  esac
done < <(find "$root/usr/bin" "$root/usr/lib" -type f -print0)

# Dependencies from the libraries linked (dpkg-shlibdeps reads a debian/control of its own).
mkdir -p "$work/shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$PACKAGE" "$PACKAGE" \
  >"$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${elves[@]}" 2>"$work/shlibdeps.log" |
  sed -n 's/^shlibs:Depends=//p') || {
  cat "$work/shlibdeps.log" >&2
  exit 1
}

control() {
  local dir=$1
  mkdir -p "$dir/DEBIAN"
  (cd "$dir" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$dir/DEBIAN/md5sums"
  chmod 0644 "$dir/DEBIAN/md5sums"
  {
    cat
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$dir" | cut -f1)"
  } >"$dir/DEBIAN/control"
}

control "$root" <<CONTROL
Package: $PACKAGE
Version: $VERSION
Architecture: $ARCH
Maintainer: $MAINTAINER
Depends: $depends
Recommends: fonts-wine, fonts-liberation, fonts-dejavu-core, libspeechd2
Suggests: speech-dispatcher, wine
Section: misc
Priority: optional
Description: equipment store of a water-sports game, with a sample store
 Brindock is the equipment store of a water-sports game, native on Linux.
 The game starts it from the folder that holds the store's data; the
 player walks through store rooms whose hot zones light up under the
 pointer, browses catalogues, picks the boat and the wakeboard used in
 the game and sets up a game in the game menu, and the store hands the
 outcome back to the game through its exit code and two small files.
 .
 The package also holds a complete sample store of its own artwork, with
 brindock-sample to play it from the desktop, and the tools for store
 authors: brindock-check (a validator of a store's data), brindock-shots
 (a contact sheet of every room and page), brindock-replay (a replayer of
 recorded sessions) and brindock-storegen (the sample-store generator).
 .
 For the game run under Wine, brindock-wine-setup puts a small Windows
 launcher in place of the store's Windows program, so that the game
 starts this store and reads its outcome.
CONTROL

# Its documents are the package's own (it depends on this very version), as Debian's are.
mkdir -p "$dbg/usr/share/doc"
ln -s "$PACKAGE" "$dbg/usr/share/doc/$PACKAGE-dbgsym"
control "$dbg" <<CONTROL
Package: $PACKAGE-dbgsym
Source: $PACKAGE
Version: $VERSION
Architecture: $ARCH
Maintainer: $MAINTAINER
Depends: $PACKAGE (= $VERSION)
Section: debug
Priority: optional
Auto-Built-Package: debug-symbols
Build-Ids: ${build_ids[*]}
Description: debug symbols for $PACKAGE
CONTROL

deb="$out/${PACKAGE}_${VERSION}_${ARCH}.deb"
dbgsym="$out/${PACKAGE}-dbgsym_${VERSION}_${ARCH}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$dbg" "$dbgsym" >/dev/null
echo "$deb"
echo "$dbgsym"
