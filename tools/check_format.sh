#!/bin/bash
# Checks that the C++ sources are formatted as .clang-format says: prints every file that differs
# and exits non-zero when one does. Run from anywhere; needs clang-format on PATH (Debian's
# clang-format package). `tools/check_format.sh --fix` formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; fi
if ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is not installed" >&2
    exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [ "$fix" = 1 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror --style=file "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ "${#bad[@]}" -gt 0 ]; then
    printf '%s\n' "${bad[@]}"
    echo "check_format: ${#bad[@]} of ${#files[@]} files differ from .clang-format (tools/check_format.sh --fix formats them)" >&2
    exit 1
fi
echo "check_format: all ${#files[@]} files match .clang-format"
