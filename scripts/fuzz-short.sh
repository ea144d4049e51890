#!/usr/bin/env bash
# A short run of every fuzz target (two at a time), on the sanitizer build that
# scripts/sanitize.sh makes. The seeds are the game's own files of each kind and the
# inputs kept under fuzz/corpus/<target>/ (earlier findings among them). A crash, leak,
# hang or sanitizer report fails the run; its input lands in <build>/fuzz-findings/.
#
# Two ways to run:
#   --fixed    what CI does: every target first replays its kept inputs, then runs a
#              fixed number of executions (about a minute's worth each, see runs_of)
#              from a fixed random seed and a fresh working corpus. The same build
#              explores the same inputs every time, so a green run stays green.
#   (default)  a timed run, about 45 seconds a target, whose working corpus stays in
#              <build>/fuzz-corpus/ for the next run: for looking further, by hand.
# Usage: scripts/fuzz-short.sh [--fixed] [seconds per target] [build folder] [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fixed=0
if [ "${1:-}" = "--fixed" ]; then
  fixed=1
  shift
fi
seconds=${1:-45}
build=${2:-"$root/build-sanitize"}
shift $(( $# < 2 ? $# : 2 ))
mkdir -p "$build"
build=$(cd "$build" && pwd)
bash "$root/scripts/sanitize.sh" --build-only "$build" > "$build/fuzz-build.log" 2>&1 ||
  { tail -50 "$build/fuzz-build.log"; exit 1; }

# Executions of a fixed run: about a minute of each target on a 2-core machine running
# two targets at once under the sanitizers.
runs_of() {
  case "$1" in
    sound)      echo 1000000 ;;
    highscores) echo 300000 ;;
    ini)        echo 200000 ;;
    image)      echo 80000 ;;
    enemy|ki|shield) echo 25000 ;;
    particle)   echo 18000 ;;
    savegame)   echo 8000 ;;
    ship)       echo 6000 ;;
    weapon)     echo 4000 ;;
    level)      echo 2500 ;;
    # The reading targets: about half a minute each.
    kiread)     echo 30000 ;;
    savegameread) echo 15000 ;;
    particleread) echo 8000 ;;
    enemyread)  echo 6000 ;;
    weaponread) echo 3000 ;;
    levelread|shieldread) echo 2000 ;;
    shipread)   echo 600 ;;
    world)      echo 3000 ;;
    music)      echo 20000 ;;
    *)          echo 5000 ;;
  esac
}

game="$build/game"
# shellcheck source=scripts/fuzz-seeds.sh
source "$root/scripts/fuzz-seeds.sh"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz-*; do targets+=("${program##*/fuzz-}"); done
fi

run_target() {
  local target=$1
  local seeds="$build/fuzz-seeds/$target" corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings"
  local kept="" kept_files=()
  if [ -d "$root/fuzz/corpus/$target" ]; then
    kept="$root/fuzz/corpus/$target"
    kept_files=("$kept"/*)
    [ -e "${kept_files[0]}" ] || kept_files=()
  fi
  local limits=(-max_total_time="$seconds")
  if [ "$fixed" = 1 ]; then
    corpus="$build/fuzz-corpus-fixed/$target"
    rm -rf "$corpus" "$seeds"
    # The run's ceiling is far above its usual time; only a machine many times slower
    # than ours would reach it.
    limits=(-runs="$(runs_of "$target")" -seed=20261212 -max_total_time=$(( seconds * 8 )))
  fi
  mkdir -p "$seeds" "$corpus" "$findings"
  copy_seeds "$game" "$target" "$seeds"
  local dict=()
  dict_of "$target" > /dev/null && dict=(-dict="$(dict_of "$target")")
  local common=(-timeout=60 -rss_limit_mb=2560 -close_fd_mask=1 -artifact_prefix="$findings/$target-")
  # Standard output is closed: the game's notices and level lines would only slow it down.
  {
    if [ "$fixed" = 1 ] && [ ${#kept_files[@]} -gt 0 ]; then
      # Every kept input once, in order; the first finding stops the run.
      "$build/fuzz/fuzz-$target" "${common[@]}" "${kept_files[@]}" || return 1
    fi
    "$build/fuzz/fuzz-$target" "${dict[@]}" "${limits[@]}" "${common[@]}" -print_final_stats=1 \
      "$corpus" "$seeds" $kept
  } > "$build/fuzz-$target.log" 2>&1
}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs=$(( $(nproc) < 2 ? 1 : 2 ))
failed=()
pids=()
names=()
finish_one() {
  local pid=${pids[0]} name=${names[0]}
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
  if wait "$pid"; then
    echo "fuzz-$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$') executions, no finding"
  else
    echo "fuzz-$name: FAILED (log: $build/fuzz-$name.log)"
    grep -A30 -m1 -E '^==[0-9]+==ERROR|runtime error|^SUMMARY|deadly signal|timeout|out-of-memory|abort' \
      "$build/fuzz-$name.log" | head -40 || true
    failed+=("$name")
  fi
}
for target in "${targets[@]}"; do
  [ ${#pids[@]} -lt "$jobs" ] || finish_one
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done
while [ ${#pids[@]} -gt 0 ]; do finish_one; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz-short: ${#targets[@]} targets, no finding"
