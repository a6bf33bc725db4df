#!/usr/bin/env bash
# Configures a build folder for the run and test scripts:
#   bash scripts/configure.sh FOLDER [CMAKE OPTIONS...]
# A new folder gets Ninja; one already configured keeps the generator it has (README's own
# build command takes CMake's default), so no command of README breaks another's folder.
set -euo pipefail
folder=$1
shift
generator=()
[[ -f $folder/CMakeCache.txt ]] || generator=(-G Ninja)
cmake -S "$(dirname "$0")/.." -B "$folder" "${generator[@]}" "$@"
