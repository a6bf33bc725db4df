#!/usr/bin/env bash
# Sets up a fresh machine, checks the formatting, builds everything and runs every test: a
# normal build, a Release build, an AddressSanitizer + UndefinedBehaviorSanitizer build, a
# ThreadSanitizer build of the threaded tests, and a short run of each fuzz target. Each
# build has a folder of its own under build-test/, so README's build/ keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh
root=build-test

# Says what comes next, so that no long step starts unannounced.
step() { printf '\n==== test.sh: %s\n' "$*"; }

echo "test.sh: five builds of everything, each in a folder of its own under $root/ and each"
echo "followed by its tests: normal, Release, AddressSanitizer, ThreadSanitizer, then a short"
echo "run of every fuzz target; $jobs compilers or tests at once (CMAKE_BUILD_PARALLEL_LEVEL)."
echo "A first run takes about 18 minutes on 8 cores and 48 on 2 (see README); a later run builds"
echo "only what changed."

step "the packages it needs (apt-get installs any that are missing)"
bash scripts/install-deps.sh

# Formatting first: a layout fault is reported before anything is built.
step "the formatting of the C++ sources"
bash scripts/check-format.sh

# Here a warning fails the build, and the tests must be built (GoogleTest is required).
ci=(-DTOVRIN_WERROR=ON -DBUILD_TESTING=ON)

# Configures one folder of build-test/ and builds a target there (all: everything):
#   build FOLDER TARGET WHAT [CMAKE OPTIONS...]
build() {
  local folder=$root/$1 target=$2 what=$3
  shift 3
  step "building $what in $folder"
  bash scripts/configure.sh "$folder" "$@"
  cmake --build "$folder" -j"$jobs" --target "$target"
}
# Runs the tests of one folder of build-test/: run_tests FOLDER [CTEST OPTIONS...]
run_tests() {
  local folder=$root/$1
  shift
  step "running the tests of $folder${*:+ ($*)}"
  (cd "$folder" && ctest --output-on-failure -j"$jobs" "$@")
}

build normal all "the normal build (RelWithDebInfo; a warning fails it)" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ci[@]}"
run_tests normal --timeout 300

# A packager's build type: at -O3 the compiler warns about what it sees only there, and the
# tests run against the optimised code.
build release all "the Release build" -DCMAKE_BUILD_TYPE=Release "${ci[@]}"
run_tests release --timeout 300

build asan all "the AddressSanitizer and UndefinedBehaviorSanitizer build" \
  -DCMAKE_BUILD_TYPE=Debug -DTOVRIN_SANITIZE=ON "${ci[@]}"
ASAN_OPTIONS=detect_leaks=1 run_tests asan --timeout 600

# Only the thread check: warnings are the other builds' business, but the tests must be there.
build tsan all "the ThreadSanitizer build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIN_TSAN=ON \
  -DBUILD_TESTING=ON
TSAN_OPTIONS=halt_on_error=1 run_tests tsan -L threads --timeout 600
# The console's tests with Qt: Qt and GLib as installed are not built with the checker, and
# their own locks are invisible to it, so it judges only the memory our code touches (what
# those libraries do through its hooks is left out; their locking and waking still count).
TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" \
  run_tests tsan -L console --timeout 600

# Without the tests the fuzz targets are all of tests/ that is configured (no GoogleTest).
build fuzz fuzz_targets "the fuzz targets (clang)" -DCMAKE_BUILD_TYPE=Debug -DTOVRIN_FUZZ=ON \
  -DTOVRIN_WERROR=ON -DBUILD_TESTING=OFF -DTOVRIN_BUILD_CONSOLE=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# Crash files go to artifacts/, new inputs to corpus/; the seeds in tests/fuzz/corpus/ (a
# few real frames per target) are only read.
fuzz=$root/fuzz
mkdir -p "$fuzz/artifacts"
for target in "$fuzz"/bin/fuzz_*; do
  [[ -x $target ]] || continue
  name=$(basename "$target")
  mkdir -p "$fuzz/corpus/$name"
  seeds=()
  [[ -d tests/fuzz/corpus/$name ]] && seeds=("tests/fuzz/corpus/$name")
  step "fuzzing $name for 30 s"
  "$target" -max_total_time=30 -print_final_stats=1 -artifact_prefix="$fuzz/artifacts/" \
    "$fuzz/corpus/$name" "${seeds[@]}" >/dev/null 2>"$fuzz/$name.log" \
    || { tail -50 "$fuzz/$name.log"; exit 1; }
done
echo "all tests and fuzz runs passed"
