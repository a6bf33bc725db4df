#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# repository's .clang-format, and lists those files. Fix with: clang-format -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
export CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
command -v "$CLANG_FORMAT" >/dev/null || { echo "check-format: $CLANG_FORMAT not found"; exit 1; }
# Many files to a clang-format (its start costs more than a file), several at once; each
# file that differs is named in its complaints, which are kept for when none is named.
complaints=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" \
  "$CLANG_FORMAT" --style=file --dry-run -Werror 2>&1 >/dev/null) && exit_code=0 || exit_code=$?
bad=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$complaints" | sort -u)
if [[ -n $bad ]]; then
  echo "check-format: $(wc -l <<<"$bad") file(s) not formatted with .clang-format:"
  sed 's/^/  /' <<<"$bad"
  echo "check-format: run clang-format -i on them"
  exit 1
fi
if ((exit_code != 0)); then
  echo "check-format: $CLANG_FORMAT failed:"
  printf '%s\n' "$complaints"
  exit 1
fi
echo "check-format: every C++ file is formatted"
