# Sourced by the run and test scripts: `jobs`, how many compilers (and test programs) they
# run at once. CMAKE_BUILD_PARALLEL_LEVEL, which `cmake --build` itself reads, chooses it;
# unset, it is the machine's cores, so memory is never asked of more than a few.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [[ ! $jobs =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "CMAKE_BUILD_PARALLEL_LEVEL is how many compilers run at once, such as 2, not \"$jobs\"" >&2
  exit 2
fi
