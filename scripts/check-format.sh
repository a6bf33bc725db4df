#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# repository's .clang-format, and lists those files. Fix with: clang-format -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
export CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
command -v "$CLANG_FORMAT" >/dev/null || { echo "check-format: $CLANG_FORMAT not found"; exit 1; }
# One clang-format per file, several at once; a file that fails prints its own name.
bad=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 1 -P "$(nproc)" sh -c \
  '"$CLANG_FORMAT" --style=file --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' check-format \
  | sort)
if [[ -n $bad ]]; then
  echo "check-format: $(wc -l <<<"$bad") file(s) not formatted with .clang-format:"
  sed 's/^/  /' <<<"$bad"
  echo "check-format: run clang-format -i on them"
  exit 1
fi
echo "check-format: every C++ file is formatted"
