#!/usr/bin/env bash
# Fails when a C++ file is not formatted as .clang-format says. With BASE set (a commit), only
# the files changed since BASE are checked; otherwise every tracked C++ file is, which is what
# CI does on a fresh clone. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check.sh: clang-format not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if [ -n "${BASE:-}" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$BASE" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format-check.sh: no C++ files to check"
  exit 0
fi

bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "format-check.sh: not clang-format clean (run clang-format -i on them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format-check.sh: ${#files[@]} C++ files are clang-format clean"
