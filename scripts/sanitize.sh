#!/usr/bin/env bash
# Builds the game, its tools, its tests and the fuzz targets with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs every unit and end-to-end
# test. Any finding (invalid access, leak, undefined behaviour) stops the program that
# made it and fails the run.
# Usage: scripts/sanitize.sh [--build-only] [build folder] [build target ...]
#   (default: build-sanitize, everything; with --build-only the build may be limited to the
#   named targets, as scripts/fuzz-long.sh limits it to the fuzz targets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_tests=1
if [ "${1:-}" = "--build-only" ]; then
  run_tests=0
  shift
fi
build=${1:-"$root/build-sanitize"}
shift $(( $# < 1 ? $# : 1 ))

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Programs started by the tests (the game, the tools, the end-to-end scripts' runs) stop
# at the first finding with a non-zero exit code and a report on standard error.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORVANTA_BUILD_FUZZ=ON
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" "${targets[@]}"
[ "$run_tests" = 1 ] || exit 0
cd "$build"
# The real window's play-through is driven by xdotool with waits of wall-clock time, which
# the sanitizers' slowdown outruns; the window's code runs here in the parity tests.
ctest --output-on-failure -j2 -E '^e2e\.window_xvfb$'
