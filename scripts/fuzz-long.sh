#!/usr/bin/env bash
# A long run of chosen fuzz targets, one after the other (never two at once: the machine
# is shared), each for the given time, from its kept inputs and the game's files. What a
# run finds that reaches new code is merged into fuzz/corpus/<target>/ with libFuzzer's
# -merge=1, which adds only the inputs that reach what the kept ones do not; commit those
# for the next run. A finding stops its target, lands in
# <build>/fuzz-findings/ and is reported at the end; the other targets still run.
#
# The run detaches by itself (its report goes to <build>/fuzz-long.log) unless started
# with --wait. With --runs N a target also stops after N executions, whichever comes
# first: the count, unlike the time, is not cut short by a machine whose other work slows
# the run down. (Do not pause a run with kill -STOP for longer than its 60-second timeout:
# on waking, libFuzzer reports the input it was on as a timeout, a false finding.)
# The sanitizer build is the one scripts/sanitize.sh makes.
# Usage: scripts/fuzz-long.sh [--wait] [--runs N] SECONDS [build folder] TARGET ...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" != "--wait" ]; then
  [ $# -ge 2 ] || { echo "usage: $0 [--wait] [--runs N] SECONDS [build folder] TARGET ..." >&2; exit 2; }
  args=("$@")
  [ "$1" = "--runs" ] && args=("${@:3}")
  build=$([ -d "${args[1]:-}" ] && echo "${args[1]}" || echo "$root/build-sanitize")
  mkdir -p "$build"
  nohup bash "$0" --wait "$@" > "$build/fuzz-long.log" 2>&1 &
  echo "fuzz-long: running in the background (pid $!), report in $build/fuzz-long.log"
  exit 0
fi
shift
runs=-1
if [ "${1:-}" = "--runs" ]; then
  runs=$2
  shift 2
fi
[[ "$runs" =~ ^-?[0-9]+$ && "${1:-}" =~ ^[0-9]+$ ]] ||
  { echo "fuzz-long: the time is whole seconds and --runs a whole number" >&2; exit 2; }
seconds=$1
shift
build="$root/build-sanitize"
if [ -d "${1:-}" ]; then
  build=$1
  shift
fi
build=$(cd "$build" && pwd)
[ $# -gt 0 ] || { echo "fuzz-long: no target named" >&2; exit 2; }
bash "$root/scripts/sanitize.sh" --build-only "$build" fuzz > "$build/fuzz-build.log" 2>&1 ||
  { tail -50 "$build/fuzz-build.log"; exit 1; }
# shellcheck source=scripts/fuzz-seeds.sh
source "$root/scripts/fuzz-seeds.sh"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
findings="$build/fuzz-findings"
mkdir -p "$findings"
failed=()
for target in "$@"; do
  kept="$root/fuzz/corpus/$target" corpus="$build/fuzz-long/$target" seeds="$build/fuzz-seeds/$target"
  rm -rf "$corpus" "$seeds"
  mkdir -p "$kept" "$corpus" "$seeds"
  copy_seeds "$build/game" "$target" "$seeds"
  dict=()
  dict_of "$target" > /dev/null && dict=(-dict="$(dict_of "$target")")
  common=(-timeout=60 -rss_limit_mb=2560 -close_fd_mask=1)
  log="$build/fuzz-long-$target.log"
  # New inputs go to the working corpus; the kept folder changes only by the merge.
  if "$build/fuzz/fuzz-$target" "${dict[@]}" "${common[@]}" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
       -artifact_prefix="$findings/$target-" "$corpus" "$kept" "$seeds" > "$log" 2>&1; then
    outcome="no finding"
  else
    outcome="FINDING (log: $log)"
    failed+=("$target")
  fi
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  before=$(find "$kept" -type f | wc -l)
  # The merge adds to the kept folder only inputs that reach something its inputs do not;
  # what is kept stays, earlier findings among it.
  "$build/fuzz/fuzz-$target" "${common[@]}" -merge=1 "$kept" "$corpus" "$seeds" > "$log.merge" 2>&1 ||
    echo "fuzz-$target: the merge failed (log: $log.merge)" >&2
  # libFuzzer's own figure; a run that stopped at a finding gives none.
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o '[0-9]*' | tail -1 || true)
  echo "fuzz-$target: $executions executions${took:+ in $took s}, $outcome; kept inputs $before -> $(find "$kept" -type f | wc -l)"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
