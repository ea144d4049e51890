#!/usr/bin/env bash
# How much of every file reader the kept fuzz inputs reach. Builds the fuzz targets with
# clang's source-based coverage (into build-coverage/), replays every input kept under
# fuzz/corpus/<target>/ once through its target, and prints, per reader source file, the
# share of its lines and branches that ran. Nothing is fuzzed: the figures follow from
# the kept corpora alone, so the same commit always gives the same table.
#
# With --check the run fails when a reader's lines are covered below the floor (90 %),
# unless scripts/fuzz-coverage-floor.txt names the file with a lower floor of its own.
# Usage: scripts/fuzz-coverage.sh [--check] [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-"$root/build-coverage"}
mkdir -p "$build"
build=$(cd "$build" && pwd)
floor=90

# The readers: the source file and the targets whose corpora it is measured with.
readers=(
  "src/app/IniReader.cpp:ini"
  "src/level/Level.cpp:level levelread"
  "src/level/KICommand.cpp:ki kiread level levelread enemy enemyread"
  "src/level/EnemyType.cpp:enemy enemyread"
  "src/combat/Item.cpp:ship shipread weapon weaponread shield shieldread"
  "src/combat/WeaponItem.cpp:weapon weaponread"
  "src/combat/ShieldItem.cpp:shield shieldread"
  "src/particles/ParticleProfile.cpp:particle particleread"
  "src/particles/EmitterProfile.cpp:particle particleread"
  "src/play/Savegame.cpp:savegame savegameread"
  "src/play/Highscores.cpp:highscores"
  "src/platform/ImageFiles.cpp:image"
  "src/platform/Audio.cpp:sound music"
)

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
coverage="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags $coverage" -DCMAKE_CXX_FLAGS="$flags $coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fprofile-instr-generate" \
  -DORVANTA_BUILD_FUZZ=ON > "$build/coverage-build.log" 2>&1 ||
  { tail -30 "$build/coverage-build.log"; exit 1; }

targets=()
for entry in "${readers[@]}"; do
  for target in ${entry#*:}; do
    [[ " ${targets[*]} " == *" $target "* ]] || targets+=("$target")
  done
done
cmake --build "$build" --target game_data "${targets[@]/#/fuzz-}" >> "$build/coverage-build.log" 2>&1 ||
  { tail -30 "$build/coverage-build.log"; exit 1; }

# Every kept input once. The sanitizers stay on, so a replay that trips one fails here
# as it would in the fuzz run.
profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  kept="$root/fuzz/corpus/$target"
  [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ] || { echo "fuzz-$target: no kept inputs" >&2; continue; }
  LLVM_PROFILE_FILE="$profiles/$target.profraw" "$build/fuzz/fuzz-$target" -runs=0 -close_fd_mask=1 \
    -rss_limit_mb=2560 -timeout=60 "$kept" > "$build/coverage-$target.log" 2>&1 ||
    { echo "fuzz-$target: the replay of its kept inputs failed (log: $build/coverage-$target.log)" >&2; exit 1; }
  llvm-profdata-14 merge -sparse "$profiles/$target.profraw" -o "$profiles/$target.profdata"
done

# One reader's figures: its row of llvm-cov's report under the merged profile of its
# targets, with only their programs (a reading target and its playing one compile the
# target's own source differently; the highscore fuzzer has its own copy of the reader).
failed=()
printf '%-34s %20s %20s  %s\n' "reader" "lines" "branches" "corpora"
for entry in "${readers[@]}"; do
  file=${entry%%:*}
  inputs=() objects=()
  for target in ${entry#*:}; do
    [ -f "$profiles/$target.profdata" ] || continue
    inputs+=("$profiles/$target.profdata")
    # llvm-cov takes the first program as such and every further one after -object.
    [ ${#objects[@]} -eq 0 ] || objects+=(-object)
    objects+=("$build/fuzz/fuzz-$target")
  done
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "$file: no kept inputs" >&2
    failed+=("$file")
    continue
  fi
  llvm-profdata-14 merge -sparse "${inputs[@]}" -o "$profiles/reader.profdata"
  # The columns: file, then regions, functions, lines and branches (regions, lines and
  # branches each as count, missed, percent; functions as count, missed, executed).
  read -r -a row < <(llvm-cov-14 report "${objects[@]}" -instr-profile="$profiles/reader.profdata" 2> /dev/null |
    awk -v f="${file#src/}" '{ n = length($1) - length(f) } n >= 0 && substr($1, n + 1) == f { print; exit }')
  [ ${#row[@]} -ge 13 ] || { echo "$file: not in the coverage report" >&2; failed+=("$file"); continue; }
  lines_count=${row[7]} lines_missed=${row[8]} lines_share=${row[9]}
  branches_count=${row[10]} branches_missed=${row[11]} branches_share=${row[12]}
  printf '%-34s %5s of %4s %7s %5s of %4s %7s  %s\n' "$file" \
    "$(( lines_count - lines_missed ))" "$lines_count" "$lines_share" \
    "$(( branches_count - branches_missed ))" "$branches_count" "$branches_share" "${entry#*:}"
  # The lines no kept input reaches, for the explanations in docs/robustness.md.
  llvm-cov-14 show "${objects[@]}" -instr-profile="$profiles/reader.profdata" 2> /dev/null |
    awk -v f="${file#src/}" '/^\/.*:$/ { on = index($0, f ":") > 0 } on' > "$build/coverage-$(basename "$file" .cpp).txt"
  own=$(awk -v f="$file" '$1 == f && !/^#/ { print $2 }' "$root/scripts/fuzz-coverage-floor.txt" 2>/dev/null || true)
  need=${own:-$floor}
  if awk -v s="${lines_share%\%}" -v n="$need" 'BEGIN { exit !(s < n) }'; then failed+=("$file"); fi
done

if [ "$check" = 1 ] && [ ${#failed[@]} -gt 0 ]; then
  echo "below the line coverage floor: ${failed[*]}" >&2
  exit 1
fi
