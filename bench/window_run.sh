#!/usr/bin/env bash
# The real window's frame times under Xvfb: a normal campaign level (the first one offered)
# and the stress level (fixtures/Stress.lv), each played with fire held for 32 seconds by
# the same mouse-and-keyboard driver as the window's end-to-end test, with the game's
# --frametimes report. The window is 1024 x 768 at 60 Hz (paced by the game); the report
# lines that lie wholly inside the level (10 seconds each) are printed.
# Not a test: the figures depend on the machine and on what else runs on it.
# Usage: bash window_run.sh <game folder> [renderer: auto (default), gpu or memory]
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
RENDERER=${2:-auto}
HERE=$(cd "$(dirname "$0")" && pwd)
PLAY="$HERE/../tests/e2e/support/window_play.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

run_level() { # name, then a command that changes the game copy
    local name=$1
    rm -rf "$WORK/game"
    cp -a "$GAME_DIR" "$WORK/game"
    rm -f "$WORK/game/Savegame.txt" "$WORK/game/Highscores.txt"
    printf 'Screen=1024:768\r\nGFXDeept(0:Windowed,16,24,32)=0\r\nHRZ(0:Auto)=60\r\nSFX=0.20\r\nMUSIC=0.20\r\nDIFFICULTY=1.00\r\nMAXPARTICLE=3000\r\nSTANDARTNAME=Pilot\r\n' \
        > "$WORK/game/Options.Ini"
    "${@:2}"
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$PLAY" "$WORK/game" "$RENDERER" "$WORK/report.txt" 32 \
        > /dev/null 2> "$WORK/err.txt" || true
    echo "$name ($(grep -m1 '^Renderer:' "$WORK/err.txt" || echo 'renderer not reported')):"
    # The first line holds the menus and the last the way out; those between are play.
    sed '1d;$d' "$WORK/report.txt" | sed 's/^/  /'
}

stress_level() {
    cp "$HERE/fixtures/Stress.lv" "$WORK/game/Data/Level/Stress.lv"
    sed -i '0,/^AddNextLevel=.*/s//AddNextLevel=Data\\Level\\Stress.lv\r/' "$WORK/game/Data/Level/Pre.lv"
}

run_level "first campaign level" true
run_level "stress level" stress_level
