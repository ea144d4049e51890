#!/usr/bin/env bash
# The installed layout without installing anything: the headless runner is copied into
# <prefix>/games and the data into <prefix>/share/games/orvanta3, as cmake --install lays
# them out, and played from an unrelated folder. The player's files must land in the XDG
# data folder and nothing in the data folder may change; an unusable player folder is
# named in a notice and the game still runs; a missing data folder is named in a notice
# and the program fails. The whole package, installed with dpkg, is scripts/package-test.sh.
# Usage: bash install_layout.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
DATA="$PREFIX/share/games/orvanta3"
mkdir -p "$PREFIX/games" "$DATA" "$WORK/elsewhere"
cp "$GAME_DIR/orvanta3" "$GAME_DIR/orvanta3-headless" "$GAME_DIR/orvanta3-check" "$PREFIX/games/"
(cd "$GAME_DIR" && cp -a Checksum Data Gfx Sfx "$DATA/")

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# The menu, then Quit: enough to read and write the options.
printf 'frames 15\npress ESC\nuntil-exit 10\n' > "$WORK/menu.txt"

snapshot() { (cd "$DATA" && find . -printf '%p %s %T@\n' | sort) > "$1"; }
snapshot "$WORK/before.txt"

run() { # script, then environment assignments; the exit code lands in $STATUS
    local script=$1
    shift
    STATUS=0
    (cd "$WORK/elsewhere" && env -u XDG_DATA_HOME "$@" "$PREFIX/games/orvanta3-headless" "$script" \
        > "$WORK/out.txt" 2> "$WORK/err.txt") || STATUS=$?
}

# First start: the player's folder is made below HOME, privately, and holds the options.
run "$WORK/menu.txt" HOME="$WORK/home"
PLAYER="$WORK/home/.local/share/orvanta3"
[ "$STATUS" = 0 ] || fail "first start: exit code $STATUS: $(tail -3 "$WORK/err.txt")"
[ -f "$PLAYER/Options.Ini" ] || fail "no Options.Ini in $PLAYER"
[ -f "$PLAYER/Extras.ini" ] || fail "no Extras.ini in $PLAYER"
# F12 keeps its pictures among the player's files too.
printf 'frames 15\npress F12\nframes 1\npress ESC\nuntil-exit 10\n' > "$WORK/shot.txt"
run "$WORK/shot.txt" HOME="$WORK/home"
ls "$PLAYER"/Screenshots/*.png > /dev/null 2>&1 || fail "no screenshot in $PLAYER/Screenshots"
[ "$(stat -c %a "$PLAYER")" = 700 ] || fail "the player's folder has mode $(stat -c %a "$PLAYER"), not 700"
! grep -q '^NOTICE:' "$WORK/out.txt" || fail "first start: $(grep '^NOTICE:' "$WORK/out.txt")"

# XDG_DATA_HOME wins over HOME when it is absolute; an empty or relative one is ignored.
run "$WORK/menu.txt" HOME="$WORK/home2" XDG_DATA_HOME="$WORK/xdg"
[ -f "$WORK/xdg/orvanta3/Options.Ini" ] || fail "XDG_DATA_HOME is not used"
[ ! -e "$WORK/home2" ] || fail "XDG_DATA_HOME set, yet something was made below HOME"
for ignored in "" "relative/xdg"; do
    run "$WORK/menu.txt" HOME="$WORK/home3" XDG_DATA_HOME="$ignored"
    [ -f "$WORK/home3/.local/share/orvanta3/Options.Ini" ] || fail "XDG_DATA_HOME='$ignored' is not ignored"
    [ ! -e "$WORK/elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"
    rm -rf "$WORK/home3"
done

# A player folder that cannot be made: a notice names it, the game runs, nothing is saved.
touch "$WORK/not-a-folder"
run "$WORK/menu.txt" HOME="$WORK/home4" XDG_DATA_HOME="$WORK/not-a-folder"
[ "$STATUS" = 0 ] || fail "unusable player folder: exit code $STATUS"
grep -q "^NOTICE: .*$WORK/not-a-folder/orvanta3: Not a directory" "$WORK/out.txt" ||
    fail "unusable player folder: no notice naming it: $(cat "$WORK/out.txt")"

snapshot "$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" > "$WORK/diff.txt" ||
    fail "the data folder changed: $(cat "$WORK/diff.txt")"

# The programs on the PATH answer --help with every option and the folders in use, and
# --version; an unknown option prints the usage and fails with 2. None of it writes anything.
for program in orvanta3 orvanta3-headless orvanta3-check; do
    "$PREFIX/games/$program" --help > "$WORK/help.txt" 2>&1 || fail "$program --help: exit code $?"
    grep -q "game data   $DATA\$" "$WORK/help.txt" || fail "$program --help names no data folder: $(cat "$WORK/help.txt")"
    HOME=/nowhere XDG_DATA_HOME="$WORK/xdg-help" "$PREFIX/games/$program" --help |
        grep -q "your files  $WORK/xdg-help/orvanta3\$" || fail "$program --help names no player folder"
    [ ! -e "$WORK/xdg-help" ] || fail "$program --help made the player folder"
    "$PREFIX/games/$program" --version | grep -qx 'Orvanta 3, Version [0-9.]*' || fail "$program --version"
    status=0
    "$PREFIX/games/$program" --no-such-option > "$WORK/usage.txt" 2>&1 || status=$?
    [ "$status" = 2 ] || fail "$program --no-such-option: exit code $status, not 2"
    grep -q '^usage: ' "$WORK/usage.txt" || fail "$program --no-such-option prints no usage"
done
for option in "--renderer auto|gpu|memory" "--frametimes FILE"; do
    "$PREFIX/games/orvanta3" --help | grep -qF -- "$option" || fail "orvanta3 --help lacks $option"
done
"$GAME_DIR/orvanta3-headless" --help | grep -q "your files  $GAME_DIR (beside the game)" ||
    fail "the game folder's --help does not keep the player's files beside the game"

# Without its data the installed program names the folder it looked in and fails.
mv "$DATA" "$WORK/moved"
run "$WORK/menu.txt" HOME="$WORK/home"
[ "$STATUS" != 0 ] || fail "missing data: exit code 0"
grep -q "^NOTICE: .*$DATA" "$WORK/out.txt" || fail "missing data: no notice naming $DATA: $(cat "$WORK/out.txt")"

[ "$FAILURES" = 0 ] || exit 1
echo "install layout: player folder, XDG rules, unusable folder and missing data all as expected"
