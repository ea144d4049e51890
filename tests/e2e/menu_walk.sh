#!/usr/bin/env bash
# The front end played headless on a copy of the game folder, the way a player clicks
# through it: every group of the main menu and its "Back", the settings written at once
# by "Save" and by a resolution change, the credits, the continue screen without a
# savegame, a new game with a typed pilot name that is saved and continued into the shop,
# and Escape ending the program.
# Usage: bash menu_walk.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -a "$GAME_DIR" "$WORK/game"
rm -f "$WORK/game/Options.Ini" "$WORK/game/Savegame.txt" "$WORK/game/Highscores.txt"

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}
probe() { python3 "$HERE/png_probe.py" "$@"; }

# Runs the game on the script file; the exit code lands in $STATUS.
run_game() {
    STATUS=0
    (cd "$WORK/game" && ./orvanta3-headless "$1" > "$WORK/out.txt" 2> "$WORK/err.txt") || STATUS=$?
}
has_line() { grep -q -x -F "$1"$'\r' "$WORK/game/Options.Ini"; }

# The bottom bar at 1024 x 768: the centres of the buttons at virtual x 0, 200, 400,
# 412, 624 and 824. The settings fields: the first above, the second below the centre.
B0="100 743"; B200="300 743"; B400="500 743"; B412="512 743"; B624="724 743"; B824="924 743"
FIELD1="512 334"; FIELD2="512 484"
CLEAR=$(printf '\b\b\b\b\b\b') # Backspace, as the keyboard puts it into the typed characters

# --- the menu tree and the settings -----------------------------------------------------
# The script stops the runner without the orderly shutdown, so what "Options.Ini" holds
# afterwards was written by the menu itself.
cat > "$WORK/tree.txt" <<SCRIPT
frames 12
frames 2
shot $WORK/root.png
click $B0
frames 2
shot $WORK/single.png
click $B824
frames 2
shot $WORK/root_again.png
click $B624
frames 2
click $B0
frames 2
shot $WORK/gfx.png
click $B824
frames 2
click $B200
frames 2
click $FIELD1
frames 1
type ${CLEAR}0.5
frames 10
click $FIELD2
frames 1
type ${CLEAR}0.5
frames 10
shot $WORK/sfx.png
click $B624
frames 2
click $B824
frames 2
shot $WORK/options.png
click $B400
frames 2
click $FIELD1
frames 1
type ${CLEAR}1.5
frames 10
click $B624
frames 2
click $B824
frames 2
click $B824
frames 2
click $B412
frames 2
shot $WORK/credits.png
press ESC
frames 2
click $B0
frames 1
click $B200
frames 2
click $B624
frames 2
shot $WORK/continue.png
click $B824
frames 2
click $B0
frames 1
click $B0
frames 2
shot $WORK/newgame.png
click $B824
frames 2
click $B624
frames 1
click $B0
frames 1
click $B400
frames 1
shot $WORK/switch.png
frames 1
shot $WORK/small.png
SCRIPT
run_game "$WORK/tree.txt"
[ "$STATUS" = 0 ] || fail "menu walk: exit code $STATUS: $(cat "$WORK/err.txt")"
for shot in root single root_again gfx sfx options credits continue newgame switch small; do
    [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot.png"
done
if [ "$FAILURES" = 0 ]; then
    [ "$(probe "$WORK/root.png" size)" = "1024 768" ] || fail "menu at $(probe "$WORK/root.png" size)"
    # Captions are dark on the light bar: the first button of the root group has one, the
    # bare bar piece of the continue screen at the same place has none.
    caption() { probe "$1" lit 40 735 120 16; }
    [ "$(caption "$WORK/root.png")" -lt "$(caption "$WORK/continue.png")" ] ||
        fail "no caption on the root group's first button, or one on the continue screen's bar"
    # Left of the hovered "Back", the bar looks as before.
    [ "$(probe "$WORK/root.png" lit 0 718 800 50 60)" = "$(probe "$WORK/root_again.png" lit 0 718 800 50 60)" ] ||
        fail "\"Back\" from Singleplayer does not bring the root group back"
    # The volume fields while open (their blue fill; the music field has the focus), gone
    # after "Back".
    [ "$(probe "$WORK/sfx.png" pixel 370 350)" = "0 8 162" ] || fail "no volume field: $(probe "$WORK/sfx.png" pixel 370 350)"
    [ "$(probe "$WORK/sfx.png" pixel 370 500)" = "15 27 255" ] || fail "no focused music field"
    [ "$(probe "$WORK/options.png" pixel 370 350)" != "0 8 162" ] || fail "the volume fields outlive \"Back\""
    # The credits leave the title and its bar; the new-game screen's name field is focused.
    [ "$(probe "$WORK/credits.png" lit 0 718 1024 50 100)" -lt 10000 ] || fail "the credits still show the bar"
    [ "$(probe "$WORK/newgame.png" pixel 370 400)" = "15 27 255" ] ||
        fail "no focused name field: $(probe "$WORK/newgame.png" pixel 370 400)"
    # The frame of the switch and the next one are at the new size.
    [ "$(probe "$WORK/switch.png" size)" = "800 600" ] || fail "switch frame at $(probe "$WORK/switch.png" size)"
    [ "$(probe "$WORK/small.png" size)" = "800 600" ] || fail "next frame at $(probe "$WORK/small.png" size)"
fi
for line in "Screen=800:600" "SFX=0.50" "MUSIC=0.50" "DIFFICULTY=1.50"; do
    has_line "$line" || fail "Options.Ini lacks $line: $(tr '\r\n' ' ' < "$WORK/game/Options.Ini")"
done

# --- back to 1024 x 768, Escape ends the program -----------------------------------------
# At 800 x 600 the buttons sit at 0.78125 of their places: "Options" at 487, "GFX" at 0,
# "1024x768" at 156, 156 x 39 pixels each, 561 from the top.
cat > "$WORK/back.txt" <<SCRIPT
frames 12
frames 2
shot $WORK/start800.png
click 565 580
frames 1
click 78 580
frames 1
click 234 580
frames 2
shot $WORK/big.png
press ESC
until-exit 10
SCRIPT
run_game "$WORK/back.txt"
[ "$STATUS" = 0 ] || fail "Escape: exit code $STATUS"
[ "$(probe "$WORK/start800.png" size)" = "800 600" ] || fail "the saved mode was not used: $(probe "$WORK/start800.png" size)"
[ "$(probe "$WORK/big.png" size)" = "1024 768" ] || fail "back to 1024x768: $(probe "$WORK/big.png" size)"
has_line "Screen=1024:768" || fail "Options.Ini lacks Screen=1024:768"

# --- a new game with a typed name, saved and continued -------------------------------------
# "Start Game" opens the between-levels menu, whose "Save" (where the main menu has
# "Options") writes the savegame and whose "Quit" (where the main menu has its own) leads
# back to the main menu. "Load" and "Continue" then bring the game back into the shop;
# the shop's "Continue" returns to the between-levels menu, its "Quit" to the main menu,
# and Escape ends the program. The pilot name is written with the options at the end.
cat > "$WORK/new.txt" <<SCRIPT
frames 12
frames 2
click $B0
frames 1
click $B0
frames 2
type ${CLEAR}Nova
frames 12
shot $WORK/named.png
click $B0
frames 3
shot $WORK/between.png
click $B624
frames 2
click $B824
frames 3
click $B0
frames 1
click $B200
frames 2
click $B624
frames 3
shot $WORK/shop.png
click $B824
frames 2
click $B824
frames 3
shot $WORK/menu_after.png
press ESC
until-exit 10
SCRIPT
run_game "$WORK/new.txt"
[ "$STATUS" = 0 ] || fail "new game: exit code $STATUS: $(cat "$WORK/err.txt")"
grep -q "^Loaded Level: " "$WORK/out.txt" || fail "the first level was not loaded: $(cat "$WORK/out.txt")"
has_line "STANDARTNAME=Nova" || fail "the pilot name was not kept: $(tr '\r\n' ' ' < "$WORK/game/Options.Ini")"
grep -q -x -F "Name=Nova"$'\r' "$WORK/game/Savegame.txt" 2>/dev/null || fail "no savegame of the pilot Nova"
for shot in named between shop menu_after; do
    [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot.png (the program ended early)"
done
if [ -s "$WORK/between.png" ] && [ -s "$WORK/shop.png" ]; then
    # The between-levels menu shows its own picture, not the title with the name field;
    # the shop frames the pilot's portrait in yellow.
    [ "$(probe "$WORK/named.png" pixel 370 400)" = "15 27 255" ] || fail "no name field before the start"
    [ "$(probe "$WORK/between.png" pixel 370 400)" != "15 27 255" ] || fail "still on the new-game screen"
    [ "$(probe "$WORK/shop.png" pixel 49 400)" = "255 255 0" ] || fail "the continued game is not in the shop"
fi

if [ "$FAILURES" != 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
fi
echo "menu walk: all checks passed"
