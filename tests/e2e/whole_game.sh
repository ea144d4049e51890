#!/usr/bin/env bash
# The whole game played headless on a copy of the game folder, the way a player goes
# through it: a new game with a typed pilot name, the campaign's main path (the first level
# button of every between-levels menu) level by level, the statistics after each level,
# the shop after the first (a weapon sold and bought back into its slot), a save and the
# end of the program, then a second run that continues the saved game into the last
# level, its final statistics with the highscore list, the main menu and "Quit".
#
# The first level is flown and fought for a while; every level is then left with B+E,
# since a script cannot win the campaign's levels in a test's time. The main path is read
# from the level files (the first "AddNextLevel" of each), so new levels need no change
# here; the game's own output must then name exactly the levels the path offers.
# Usage: bash whole_game.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -a "$GAME_DIR" "$WORK/game"
GAME="$WORK/game"
rm -f "$GAME/Options.Ini" "$GAME/Savegame.txt" "$GAME/Highscores.txt"

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}
probe() { python3 "$HERE/png_probe.py" "$@"; }

# Pixels of a screenshot near a colour (each channel within 8), in a box.
count_colour() { probe "$1" colour "${@:2}"; } # file r g b x y w h

# --- the main path -------------------------------------------------------------------------
# "file|name" per line: the first level, then the first next level of each, until a level
# without one (the last). A path longer than 40 levels or one that comes back on itself
# has no end, and the test says so.
python3 - "$GAME" > "$WORK/path.txt" <<'PY'
import os, sys
game = sys.argv[1]
def header(rel):
    name, nexts = '', []
    with open(os.path.join(game, *rel.split('\\')), 'rb') as f:
        for raw in f.read().decode('latin-1').split('\n'):
            line = raw.replace('\r', '').split("'")[0]
            if 'ENDPREINFO' in line:
                break
            value = line.split('=', 1)[1] if '=' in line else line
            if 'Name' in line:
                name = value
            if 'AddNextLevel' in line:
                nexts.append(value)
    return name, nexts
level, seen = 'Data\\Level\\Pre.lv', []
while True:
    name, nexts = header(level)
    print(level + '|' + name + '|' + '|'.join(header(n)[0] for n in nexts))
    if not nexts:
        break
    if level in seen or len(seen) > 40:
        sys.exit('the main path has no last level')
    seen.append(level)
    level = nexts[0]
PY
mapfile -t PATH_LINES < "$WORK/path.txt"
LEVELS=$((${#PATH_LINES[@]} - 1)) # Pre.lv only offers the first levels; it is never played
[ "$LEVELS" -ge 1 ] || { echo "FAIL: no level after Pre.lv"; exit 1; }
field() { echo "${PATH_LINES[$1]}" | cut -d'|' -f"$2"; }
# What "Loaded Level: " lines a between-levels menu after the index-th path entry prints.
offered() { echo "${PATH_LINES[$1]}" | cut -d'|' -f3- | tr '|' '\n' | sed 's/^/Loaded Level: /'; }
echo "main path: $LEVELS levels, the last $(field "$LEVELS" 1)"

# A highscore list from an earlier game: the pilot must land between the two.
python3 - "$GAME/Highscores.txt" <<'PY'
import hashlib, sys
md5 = lambda text: hashlib.md5(text.encode('latin-1')).hexdigest()
lines, checks = [], ''
for name, points in (('Ace', 2000000000), ('Rookie', 1)):
    check = md5(name + str(points))
    lines += [name, str(points), check]
    checks += check
lines += ['--[END]--', md5(checks)]
open(sys.argv[1], 'wb').write(''.join(l + '\r\n' for l in lines).encode('latin-1'))
PY
cp "$GAME/Highscores.txt" "$WORK/seeded.txt"

run_game() { # script, then the exit code lands in $STATUS
    STATUS=0
    (cd "$GAME" && ./orvanta3-headless "$1" > "$WORK/out.txt" 2> "$WORK/err.txt") || STATUS=$?
}

# Screen places at 1024 x 768: the bottom bar's buttons, the first level button of the
# between-levels menu, the middle of the play area, and in the shop the pilot's second weapon slot, the first item on
# sale and the Buy/Sell button.
B0="100 743"; B200="300 743"; B624="724 743"; B824="924 743"
FIRST_LEVEL="512 122"; PLAY_AREA="432 300"
SLOT2="465 119"; FIRST_ITEM="790 91"; BUY_SELL="160 610"
CLEAR=$(printf '\b\b\b\b\b\b')

# Flies a level with the guns firing for the given pairs of sweeps (left, then right),
# ends it with B+E and waits out the statistics screen's first second. Game time runs
# at 33 ms a frame while flying, 250 ms while waiting. Every sweep begins with a click
# and a fresh press of the fire key, which a briefing may be waiting for.
play_level() { # sweeps, screenshot of the statistics (may be empty)
    echo "click $FIRST_LEVEL"
    echo "frames 2"
    echo "step 33"
    echo "down SPACE"
    for _ in $(seq 1 "$1"); do
        printf 'click %s\nup SPACE\ndown SPACE\n' "$PLAY_AREA"
        printf 'down LEFT\nframes 45\nup LEFT\ndown RIGHT\nframes 45\nup RIGHT\n'
    done
    printf 'frames 10\nup SPACE\ndown B\ndown E\nframes 2\nup B\nup E\nstep 250\nframes 5\n'
    [ -z "$2" ] || echo "shot $2"
    printf 'press ENTER\nframes 2\nstep 16\n'
}

# --- first run: a new game up to the last level ----------------------------------------------
{
    printf 'frames 12\nframes 2\n'
    printf 'click %s\nframes 1\nclick %s\nframes 2\n' "$B0" "$B0" # Singleplayer, New
    printf 'type %sNova\nframes 12\n' "$CLEAR"
    printf 'click %s\nframes 3\nshot %s\n' "$B0" "$WORK/between.png" # Start Game
    for level in $(seq 1 $((LEVELS - 1))); do
        if [ "$level" = 1 ]; then
            play_level 5 "$WORK/stats.png"
            # The shop: sell the second gun, buy it back and put it into the empty slot.
            printf 'click %s\nframes 2\nclick %s\nframes 2\n' "$SLOT2" "$BUY_SELL"
            printf 'click %s\nframes 2\nclick %s\nframes 2\n' "$B200" "$FIRST_ITEM"
            printf 'click %s\nframes 2\nclick %s\nframes 2\n' "$BUY_SELL" "$SLOT2"
            echo "shot $WORK/shop.png"
        else
            play_level 0 ""
        fi
        printf 'click %s\nframes 3\n' "$B824" # the shop's Continue
    done
    printf 'click %s\nframes 2\n' "$B624" # Save
    printf 'click %s\nframes 2\n' "$B824" # Quit, to the main menu
    printf 'press ESC\nuntil-exit 10\n'
} > "$WORK/first.txt"
run_game "$WORK/first.txt"
[ "$STATUS" = 0 ] || fail "first run: exit code $STATUS: $(tail -5 "$WORK/err.txt")"
cp "$WORK/out.txt" "$WORK/first.out"
cp "$WORK/err.txt" "$WORK/first.err"

# The new game loads the first level file; every menu then offers the next levels of the
# level before it, the first of which is played.
{
    echo "Loaded Level: $(field 0 2)"
    for level in $(seq 0 $((LEVELS - 1))); do offered "$level"; done
} > "$WORK/expected.out"
diff <(tr -d '\r' < "$WORK/first.out") "$WORK/expected.out" > "$WORK/diff.txt" ||
    fail "first run: the levels loaded differ from the main path: $(cat "$WORK/diff.txt")"
grep -q '^Buy: ' "$WORK/first.err" || fail "first run: nothing was bought in the shop"

# The music, as the debug log names each track when it starts: the menu theme first, then
# the levels' tracks (the first mission's calm briefing, the default battle track), and
# the music paused in every shop and resumed after it; no track failed.
grep -a '^Music: ' "$WORK/first.err" > "$WORK/music.txt" || true
[ "$(head -1 "$WORK/music.txt")" = 'Music: Sfx\Music\Menu.ogg' ] ||
    fail "first run: the music does not start with the menu theme: $(head -3 "$WORK/music.txt")"
for track in Calm Battle; do
    grep -qxF "Music: Sfx\\Music\\$track.ogg" "$WORK/music.txt" || fail "first run: no $track track played"
done
pauses=$(grep -a '^Music: \(paused\|resumed\)$' "$WORK/music.txt" | uniq -c | awk '{print $1}' | sort -u)
[ "$pauses" = 1 ] && grep -qx 'Music: paused' "$WORK/music.txt" ||
    fail "first run: the shops do not pause and resume the music in turn: $(grep -c paused "$WORK/music.txt") paused"
grep -a '^Cannot play music' "$WORK/first.err" && fail "first run: a track did not play"

# The savegame, written between the last two levels: the pilot with banked counters (the
# first level was fought), the gun back in its slot, and the last level to come.
SAVE="$GAME/Savegame.txt"
if [ -f "$SAVE" ]; then
    value() { grep -a "^$1=" "$SAVE" | head -1 | cut -d= -f2 | tr -d '\r'; }
    [ "$(head -1 "$SAVE" | tr -d '\r')" = "GameModified=0" ] || fail "the saved game counts as modified"
    [ "$(value Name)" = Nova ] || fail "saved pilot name: $(value Name)"
    [ "$(value ShipID)" = Fly ] || fail "saved ship: $(value ShipID)"
    [ "$(value Shield)" = Gorsan ] || fail "saved shield: $(value Shield)"
    [ "$(grep -a -c '^WeaponID=MG' "$SAVE")" = 2 ] || fail "the guns were not both saved: $(grep -a WeaponID "$SAVE")"
    [ "$(value Shots)" -gt 0 ] || fail "no shot banked"
    [ "$(value Hits)" -gt 0 ] || fail "no hit banked"
    [ "$(value Kills)" -gt 0 ] || fail "no kill banked"
    [ "$(value Hits)" -le "$(value Shots)" ] || fail "more hits than shots"
    sed -n '/^<NEXTLEVELS>/,$p' "$SAVE" | tr -d '\r' | grep -qxF "$(field "$LEVELS" 1)" ||
        fail "the saved level choice lacks the last level: $(sed -n '/^<NEXTLEVELS>/,$p' "$SAVE")"
    SAVED_POINTS=$(($(value Credits) + 5 * $(value XP) + 100 * $(value Medal0) + 200 * $(value Medal1) +
        500 * $(value Medal2) + 1000 * $(value Medal3)))
    grep -q $'^Screen=1024:768\r$' "$GAME/Options.Ini" || fail "Options.Ini: $(tr '\r\n' ' ' < "$GAME/Options.Ini")"
    grep -q $'^STANDARTNAME=Nova\r$' "$GAME/Options.Ini" || fail "the pilot name is not the new default"
    [ "$(wc -l < "$GAME/Options.Ini")" = 8 ] || fail "Options.Ini does not have eight lines"
else
    fail "no Savegame.txt after \"Save\""
    SAVED_POINTS=0
fi
cmp -s "$GAME/Highscores.txt" "$WORK/seeded.txt" || fail "the highscores changed before the game ended"

# --- second run: continue, the last level, the end of the game -------------------------------
{
    printf 'frames 12\nframes 2\n'
    printf 'click %s\nframes 1\nclick %s\nframes 2\n' "$B0" "$B200" # Singleplayer, Load
    printf 'click %s\nframes 3\nshot %s\n' "$B624" "$WORK/continued.png" # Continue: the shop
    printf 'click %s\nframes 3\n' "$B824" # the shop's Continue
    play_level 1 "$WORK/final.png"
    echo "shot $WORK/menu.png"
    printf 'click %s\nuntil-exit 10\n' "$B824" # Quit
} > "$WORK/second.txt"
run_game "$WORK/second.txt"
[ "$STATUS" = 0 ] || fail "second run: exit code $STATUS: $(tail -5 "$WORK/err.txt")"
{
    echo "Loaded Level: $(field 0 2)"
    offered $((LEVELS - 1))
} > "$WORK/expected.out"
diff <(tr -d '\r' < "$WORK/out.txt") "$WORK/expected.out" > "$WORK/diff.txt" ||
    fail "second run: the levels loaded differ: $(cat "$WORK/diff.txt")"

# The highscores: valid check lines, the pilot between the two old entries with at least
# the score the savegame held.
python3 - "$GAME/Highscores.txt" "$SAVED_POINTS" > "$WORK/scores.txt" <<'PY' || fail "Highscores.txt: $(cat "$WORK/scores.txt")"
import hashlib, sys
md5 = lambda text: hashlib.md5(text.encode('latin-1')).hexdigest()
raw = open(sys.argv[1], 'rb').read().decode('latin-1')
assert raw.endswith('\r\n') and '\n' not in raw.replace('\r\n', ''), 'lines must end with CR LF'
lines = raw[:-2].split('\r\n')
assert lines[-2] == '--[END]--', 'no end line'
entries, checks = [], ''
for i in range(0, len(lines) - 2, 3):
    name, points, check = lines[i:i + 3]
    assert check == md5(name + points), 'bad check line for ' + name
    entries.append((name, int(points)))
    checks += check
assert lines[-1] == md5(checks), 'bad final check line'
names = [name for name, _ in entries]
print(' '.join(names))
assert names == ['Ace', 'Nova', 'Rookie'], 'list is ' + ' '.join(names)
assert entries[1][1] >= int(sys.argv[2]) > 0, 'score %d below the saved %s' % (entries[1][1], sys.argv[2])
PY

# Screens: the level's statistics without a highscore list, the final ones with the pilot's
# entry in orange, the main menu after them.
for shot in between stats shop continued final menu; do
    [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot.png"
done
if [ -s "$WORK/stats.png" ] && [ -s "$WORK/final.png" ]; then
    [ "$(count_colour "$WORK/stats.png" 255 200 0 0 0 1024 768)" = 0 ] ||
        fail "the statistics after a level show a highscore entry"
    [ "$(count_colour "$WORK/final.png" 255 200 0 0 0 1024 768)" -gt 50 ] ||
        fail "the final statistics do not show the pilot's highscore entry"
fi
if [ -s "$WORK/menu.png" ]; then
    [ "$(probe "$WORK/menu.png" lit 0 718 1024 50 60)" -gt 2000 ] || fail "not back at the main menu"
fi
[ -f "$GAME/Options.Ini" ] && [ "$(wc -l < "$GAME/Options.Ini")" = 8 ] || fail "Options.Ini after the second run"

if [ "$FAILURES" != 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
fi
echo "whole game: all checks passed ($LEVELS levels)"
