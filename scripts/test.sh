#!/usr/bin/env bash
# Builds and runs every test in two builds:
# - build/test, Debug with AddressSanitizer and UndefinedBehaviorSanitizer: finds memory faults and
#   undefined behaviour;
# - build/rel, Release without sanitizers: the timing of the program users run, where a
#   race that the slow sanitizer build hides shows.
# The suite must pass in both.
set -euo pipefail
cd "$(dirname "$0")/.."
# CMake takes a backslash for a folder separator of Windows and turns it into a slash before it
# reads the project, so it would look for another folder: said here, where the path is whole. The
# characters CMake refuses on its own are named by the project's configure step.
case "$PWD" in
  *\\*)
    echo "The folder \"$PWD\" cannot be built in: its path holds a backslash, which CMake turns into" \
      "a slash. Use a path without one." >&2
    exit 1 ;;
esac
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:handle_abort=1"
export LSAN_OPTIONS="print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# run_suite <build> <tests per core> <cmake options...>
run_suite() {
  local build=$1 per_core=$2
  shift 2
  echo "== $build"
  cmake -S . -B "$build" -G Ninja "$@"
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure -j "$((per_core * $(nproc)))"
}

# The sanitizer build's tests keep a core busy each (two to a core ran the start tests past their
# time bound on two cores); the Release build's spend most of their time waiting on the programs,
# windows and emulated controllers they start (one to a core, its suite kept the cores a third
# busy), so two share a core.
run_suite build/test 1 -DCMAKE_BUILD_TYPE=Debug -DKAVR_SANITIZE=ON
run_suite build/rel 2 -DCMAKE_BUILD_TYPE=Release -DKAVR_SANITIZE=OFF
