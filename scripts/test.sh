#!/usr/bin/env bash
# Sets up a fresh machine, checks the formatting, builds everything and runs every test: a
# normal build, a Release build, an AddressSanitizer + UndefinedBehaviorSanitizer build, a
# ThreadSanitizer build of the threaded tests, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# Formatting first: a layout fault is reported before anything is built.
bash scripts/check-format.sh
# Here a warning fails the build, and the tests must be built (GoogleTest is required).
ci=(-DTOVRIN_WERROR=ON -DBUILD_TESTING=ON)

bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ci[@]}"
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

# A packager's build type: at -O3 the compiler warns about what it sees only there, and the
# tests run against the optimised code.
bash scripts/configure.sh build-release -DCMAKE_BUILD_TYPE=Release "${ci[@]}"
cmake --build build-release -j"$jobs"
(cd build-release && ctest --output-on-failure -j"$jobs" --timeout 300)

bash scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTOVRIN_SANITIZE=ON "${ci[@]}"
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs" --timeout 600)

# Only the thread check: warnings are the other builds' business, but the tests must be there.
bash scripts/configure.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIN_TSAN=ON -DBUILD_TESTING=ON
cmake --build build-tsan -j"$jobs"
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest -L threads --output-on-failure -j"$jobs" --timeout 600)
# The console's tests with Qt: Qt and GLib as installed are not built with the checker, and
# their own locks are invisible to it, so it judges only the memory our code touches (what
# those libraries do through its hooks is left out; their locking and waking still count).
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1" \
  ctest -L console --output-on-failure -j"$jobs" --timeout 600)

# Without the tests the fuzz targets are all of tests/ that is configured (no GoogleTest).
bash scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTOVRIN_FUZZ=ON -DTOVRIN_WERROR=ON \
  -DBUILD_TESTING=OFF \
  -DTOVRIN_BUILD_CONSOLE=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
# Crash files go to build-fuzz/artifacts/; new inputs to build-fuzz/corpus/, the seeds in
# tests/fuzz/corpus/ (a few real frames per target) are only read.
mkdir -p build-fuzz/artifacts
for target in build-fuzz/bin/fuzz_*; do
  [[ -x $target ]] || continue
  name=$(basename "$target")
  mkdir -p "build-fuzz/corpus/$name"
  seeds=()
  [[ -d tests/fuzz/corpus/$name ]] && seeds=("tests/fuzz/corpus/$name")
  echo "fuzzing $name for 30 s"
  "$target" -max_total_time=30 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ \
    "build-fuzz/corpus/$name" "${seeds[@]}" >/dev/null 2>"build-fuzz/$name.log" \
    || { tail -50 "build-fuzz/$name.log"; exit 1; }
done
echo "all tests and fuzz runs passed"
