#!/bin/sh
# The validator reads stores without a window: none of the forms or window code is linked in.
# Usage: check_links_no_window_code.sh BRINDOCK_CHECK
set -eu
check="${1:?usage: check_links_no_window_code.sh BRINDOCK_CHECK}"
[ -f "$check" ] || { echo "check_links_no_window_code: no program $check" >&2; exit 1; }
symbols=$(nm -C "$check")
if printf '%s\n' "$symbols" |
  grep -E 'SDL_CreateWindow|brindock::TPantalla|platform::Form::|platform::Application::'; then
  echo "check_links_no_window_code: $check links the window code above" >&2
  exit 1
fi
