#!/bin/sh
# In every FFmpeg mode: the program itself links no FFmpeg (the module brings it with the first
# clip), the module exports only its opener and its stamp (a sanitizer build adds its own ODR
# marker beside each exported variable), and no path of the build folder is compiled into the
# program's or the module's data, since they must work wherever they are installed or unpacked.
# Usage: media_module_loaded_late.sh BRINDOCK BRINDOCK_MEDIA_MODULE BUILD_DIR
set -eu
[ $# = 3 ] || { echo "usage: media_module_loaded_late.sh PROGRAM MODULE BUILD_DIR" >&2; exit 2; }
program="$1"
module="$2"
build="$3"
for f in "$program" "$module"; do
  [ -f "$f" ] || { echo "media_module_loaded_late: no file $f" >&2; exit 1; }
done
if objdump -p "$program" | grep NEEDED | grep -E 'lib(av|sw)'; then
  echo "media_module_loaded_late: $program links FFmpeg (above)" >&2
  exit 1
fi
if nm -D --defined-only "$module" | grep -E ' [TDBRV] ' |
  grep -vE ' (brindock_open_clip|brindock_media_interface|__odr_asan[._].*)$'; then
  echo "media_module_loaded_late: $module exports more than its opener and stamp (above)" >&2
  exit 1
fi
for f in "$program" "$module"; do
  if objcopy -O binary --only-section=.rodata "$f" /dev/stdout | grep -aF "$build"; then
    echo "media_module_loaded_late: $f holds the build folder $build in its data" >&2
    exit 1
  fi
done
