#!/bin/sh
# The clip module built with the bundled FFmpeg: nothing but the C and C++ runtimes (and the
# sanitizers' in a sanitizer build) among its dependencies, neither Debian's FFmpeg nor a
# library of its own; and no FFmpeg symbol exported.
# Usage: media_module_self_contained.sh BRINDOCK_MEDIA_MODULE
set -eu
module="${1:?usage: media_module_self_contained.sh MODULE}"
[ -f "$module" ] || { echo "media_module_self_contained: no module $module" >&2; exit 1; }
if objdump -p "$module" | grep NEEDED | grep -vE 'lib(stdc\+\+|m|gcc_s|c|asan|ubsan)\.so'; then
  echo "media_module_self_contained: $module needs the libraries above" >&2
  exit 1
fi
if nm -D --defined-only "$module" | grep -E ' (av|avcodec|avformat|sws|swr)_'; then
  echo "media_module_self_contained: $module exports the FFmpeg symbols above" >&2
  exit 1
fi
