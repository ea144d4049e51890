#!/usr/bin/env bash
# A game controller played headless on a copy of the game folder: its stick walks the
# pointer of the main menu to the credits, A opens them, B (Escape) leads back and Back
# (Escape) ends the program; in a new game the stick steers the ship to either edge of the
# play area while A fires, the shots are counted in the savegame, and malformed pad lines
# are refused before anything runs.
# Usage: bash pad.sh <game folder>
set -euo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
probe() { python3 "$here/png_probe.py" "$@"; }

cp -a "$game" "$work/game"
rm -f "$work/game/Options.Ini" "$work/game/Savegame.txt" "$work/game/Highscores.txt"
run() {
    status=0
    (cd "$work/game" && ./orvanta3-headless "$1" > "$work/out.txt" 2> "$work/err.txt") || status=$?
}

# --- the menus -------------------------------------------------------------------------
# The pointer starts in the top-left corner. Pushed down it stops at the window's bottom
# edge, inside the bar of buttons (virtual y 718 to 768); let go for a frame and pushed
# right for 54 frames, slowly at first, it lands inside the credits button (virtual x 412
# to 612). Only if A opened the credits does
# B lead back to the main menu; otherwise B would end the program there and the last
# picture would never be taken.
cat > "$work/menus.txt" <<SCRIPT
frames 14
pad-axis LY 1
frames 120
pad-axis LY 0
frames 1
pad-axis lx 1
frames 54
pad-axis LX 0
frames 1
shot $work/menu.png
pad-press A
frames 3
shot $work/credits.png
pad-press B
frames 3
shot $work/back.png
pad-press BACK
until-exit 10
SCRIPT
run "$work/menus.txt"
[ "$status" = 0 ] || fail "menus: exit $status: $(tail -5 "$work/err.txt")"
[ -s "$work/back.png" ] || fail "A did not open the credits (the pointer missed), or B did not lead back"
[ "$(probe "$work/menu.png" lit 0 0 1024 718 60)" != "$(probe "$work/credits.png" lit 0 0 1024 718 60)" ] ||
    fail "the credits look like the main menu"

# --- a level ---------------------------------------------------------------------------
# Buttons at 1024 x 768: the bottom bar's first, fourth and last, and the first level of
# the between-levels menu. The pad clicks them where the mouse put the pointer.
B0="100 743"; B624="724 743"; B824="924 743"; FIRST_LEVEL="512 122"
CLEAR=$(printf '\b\b\b\b\b\b')
cat > "$work/play.txt" <<SCRIPT
frames 14
move $B0
pad-press A
frames 1
move $B0
pad-press A
frames 2
type ${CLEAR}Nova
frames 12
move $B0
pad-press a
frames 3
move $FIRST_LEVEL
pad-press A
frames 2
step 33
pad-down A
pad-axis LX -1
frames 60
shot $work/left.png
pad-axis LX 1
frames 90
shot $work/right.png
pad-axis LX 0
pad-up A
down B
down E
frames 2
up B
up E
step 250
frames 5
pad-press A
frames 3
step 16
move $B824
pad-press A
frames 3
move $B624
pad-press A
frames 2
SCRIPT
run "$work/play.txt"
[ "$status" = 0 ] || fail "play: exit $status: $(tail -5 "$work/err.txt")"
[ -s "$work/game/Savegame.txt" ] || fail "no savegame: the pad did not click through the statistics and the shop"
shots=$(tr -d '\r' < "$work/game/Savegame.txt" | sed -n 's/^Shots=//Ip' | head -1)
[ "${shots:-0}" -gt 0 ] || fail "A fired no shot (Shots=${shots:-none})"

# The ship sits at the bottom of the play area: after the stick pushed left it is in the
# left quarter, after it pushed right in the right one.
bottom() { probe "$1" lit "$2" 660 216 108 90; }
left_left=$(bottom "$work/left.png" 0); left_right=$(bottom "$work/left.png" 648)
right_left=$(bottom "$work/right.png" 0); right_right=$(bottom "$work/right.png" 648)
echo "lit pixels at the bottom: left shot $left_left | $left_right, right shot $right_left | $right_right"
[ "$left_left" -gt $((left_right + 200)) ] || fail "after steering left the ship is not at the left edge"
[ "$right_right" -gt $((right_left + 200)) ] || fail "after steering right the ship is not at the right edge"

# --- malformed pad lines ---------------------------------------------------------------
for line in "pad-press Q" "pad-axis LX 2" "pad-axis RT -0.5" "pad-axis LY nan" "pad-axis ZZ 0" "pad-down"; do
    printf 'frames 1\n%s\n' "$line" > "$work/bad.txt"
    run "$work/bad.txt"
    [ "$status" = 2 ] || fail "'$line': exit $status, wanted 2"
    grep -q "bad.txt:2: " "$work/err.txt" || fail "'$line': no line number in: $(cat "$work/err.txt")"
done

echo "pad: all checks passed"
