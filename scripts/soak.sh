#!/usr/bin/env bash
# Long play. The headless runner plays the campaign's levels one after the other, round
# after round, the way a player reaches them: main menu, "Load", the saved game (whose
# level choice lists every level of the campaign), the shop, the between-levels menu,
# a level flown with fire held and the ship swinging left and right, Escape, the final
# statistics with the highscores, back to the main menu. Meanwhile the process's memory
# is sampled: it must stay flat, the last tenth of the run no higher than the first
# tenth (which holds a whole round) beyond a small allowance. Then a shorter run goes
# through valgrind's memcheck, which must report no invalid access and no leak.
#
# Usage: scripts/soak.sh [game folder] [frames] [valgrind frames]
#        (defaults: build/game, 100000, 2500; valgrind frames 0 skips that run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(cd "${1:-$root/build/game}" && pwd)
frames=${2:-100000}
valgrind_frames=${3:-2500}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$game" "$work/game"
rm -f "$work/game/Options.Ini" "$work/game/Savegame.txt" "$work/game/Highscores.txt"

# The levels in the order the game lists its folder; the first level is only the start.
mapfile -t levels < <(cd "$work/game/Data/Level" && ls | grep -i '\.lv$' | grep -v -x 'Pre.lv' | LC_ALL=C sort -f)
[ ${#levels[@]} -gt 0 ] || { echo "soak: no levels in $game/Data/Level" >&2; exit 1; }

# A small window: the same game with few pixels to fill. Clicks are given in its pixels.
width=384
height=288
printf '%s\r\n' "Screen=$width:$height" "GFXDeept(0:Windowed,16,24,32)=0" "HRZ(0:Auto)=60" "SFX=0.20" \
  "MUSIC=0.20" "DIFFICULTY=0.50" "MAXPARTICLE=3000" "STANDARTNAME=Soak" > "$work/game/Options.Ini"
{
  printf '%s\r\n' "GameModified=0" "<PLAYER>" "Name=Soak" "ShipID=Fly" "Color=000000" "Credits=5000" \
    "XP=0" "Lives=3" "Medal0=0" "Medal1=0" "Medal2=0" "Medal3=0" "Kills=0" "Hits=0" "Shots=0"
  keys=(37 39 38 40 32 162)
  names=("Left" "Right" "Up" "Down" "Prim Fire" "Sec Fire")
  for n in 0 1 2 3 4 5; do printf '%s\r\n' "SteerkeyID$n=${keys[$n]}" "SteerInfoID$n=${names[$n]}"; done
  printf '%s\r\n' "Shield=Gorsan" "Weapontype=1" "WeaponID=MG" "Weapontype=1" "WeaponID=MG" "<NEXTLEVELS>"
  for level in "${levels[@]}"; do printf '%s\r\n' "Data\\Level\\$level"; done
} > "$work/game/Savegame.txt"

# Window pixels of virtual positions: the centres of the bottom bar's buttons (left edge
# given), and of the between-levels menu's level buttons (200 x 44, 50 apart).
at() { echo "$(( $1 * width / 1024 )) $(( $2 * height / 768 ))"; }
bar() { at $(( $1 + 100 )) 743; }
level_button() { at 512 $(( 122 + 50 * $1 )); }

# One visit of level n flying for play frames; the frames it takes go to stdout's last
# line as "# frames N".
visit() {
  local n=$1 play=$2 used=0
  echo "click $(bar 0)";   echo "frames 3"   # Singleplayer
  echo "click $(bar 200)"; echo "frames 3"   # Load: the continue screen
  echo "click $(bar 624)"; echo "frames 4"   # Continue: the saved game, in the shop
  echo "click $(bar 824)"; echo "frames 4"   # the shop's Continue: the between-levels menu
  echo "click $(level_button "$n")"; echo "frames 4"
  used=$((3 + 3 + 4 + 4 + 4))
  echo "down SPACE"
  local swing=0
  while [ $swing -lt "$play" ]; do
    echo "down LEFT";  echo "frames 25"; echo "up LEFT"
    echo "down RIGHT"; echo "frames 25"; echo "up RIGHT"
    swing=$((swing + 50))
  done
  used=$((used + swing))
  echo "up SPACE"
  # Escape ends the game: the final statistics, which take no key for their first second.
  echo "press ESC";   echo "frames 75"
  echo "press SPACE"; echo "frames 5"
  used=$((used + 80))
  echo "# frames $used"
}

# Rounds of every level until the frames are reached; a tenth of the run must hold at
# least one round, so ten rounds at the least.
make_script() {
  local total_frames=$1 out=$2 min_rounds=$3
  local count=${#levels[@]}
  local per_visit=$(( total_frames / (min_rounds * count) ))
  [ "$per_visit" -ge 150 ] || per_visit=150
  local play=$(( per_visit - 100 ))
  # The loading window takes the first frames; the main menu is up after it.
  local done_frames=20 visits=0
  echo "frames 20" > "$out"
  while [ "$done_frames" -lt "$total_frames" ]; do
    visit $((visits % count)) "$play" > "$work/visit.txt"
    cat "$work/visit.txt" >> "$out"
    done_frames=$((done_frames + $(tail -1 "$work/visit.txt" | cut -d' ' -f3)))
    visits=$((visits + 1))
  done
  echo "$visits $done_frames"
}

run_game() { # script, output prefix; the runner's pid is written to $work/pid
  (cd "$work/game" && exec ./orvanta3-headless "$1" > "$2.out" 2> "$2.err") &
  echo $! > "$work/pid"
}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --- the long run ----------------------------------------------------------------------
read -r visits total < <(make_script "$frames" "$work/soak.txt" 10)
echo "soak: ${#levels[@]} levels, $visits visits, $total frames"
run_game "$work/soak.txt" "$work/soak"
pid=$(cat "$work/pid")
: > "$work/rss.txt"
while kill -0 "$pid" 2> /dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" >> "$work/rss.txt" 2> /dev/null || true
  sleep 0.2
done
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the runner ended with status $status: $(tail -5 "$work/soak.err")"
# Every visit loads the first level (with the saved game) and every level of the choice;
# fewer loads mean the script lost its way through the screens.
loads=$(grep -c '^Loaded Level: ' "$work/soak.out" || true)
[ "$loads" = $(( visits * (1 + ${#levels[@]}) )) ] ||
  fail "$loads level loads for $visits visits of ${#levels[@]} levels: the screens did not follow the script"
python3 - "$work/rss.txt" <<'PY' || failures=$((failures + 1))
import sys
samples = [int(line) for line in open(sys.argv[1]) if line.strip()]
if len(samples) < 20:
    sys.exit(f"FAIL: only {len(samples)} memory samples")
tenth = len(samples) // 10
first, last = max(samples[:tenth]), max(samples[-tenth:])
allowance = first // 20 + 4096  # kB: 5 % and 4 MB for the allocator's own bookkeeping
print(f"soak: memory {first} kB at most in the first tenth, {last} kB in the last "
      f"({len(samples)} samples, peak {max(samples)} kB)")
if last > first + allowance:
    sys.exit(f"FAIL: memory grew from {first} kB to {last} kB")
PY

# --- valgrind --------------------------------------------------------------------------
if [ "$valgrind_frames" -gt 0 ]; then
  read -r visits total < <(make_script "$valgrind_frames" "$work/short.txt" 1)
  echo "valgrind: $visits visits, $total frames"
  status=0
  (cd "$work/game" && valgrind --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --suppressions="$root/scripts/valgrind.supp" \
    --log-file="$work/valgrind.txt" ./orvanta3-headless "$work/short.txt" > "$work/short.out" 2> /dev/null) ||
    status=$?
  if ! grep -q 'ERROR SUMMARY: 0 errors' "$work/valgrind.txt" && [ "$status" = 0 ]; then status=98; fi
  if [ "$status" != 0 ]; then
    fail "valgrind: status $status"
    grep -v '^==[0-9]*== *$' "$work/valgrind.txt" | tail -80 >&2
  else
    grep 'ERROR SUMMARY\|definitely lost\|indirectly lost' "$work/valgrind.txt" | sed 's/^==[0-9]*== */valgrind: /'
  fi
fi

if [ "$failures" != 0 ]; then
  echo "soak: $failures check(s) failed" >&2
  exit 1
fi
echo "soak: memory flat, valgrind clean"
