#!/usr/bin/env bash
# The stress level played by the headless runner, with the runner's frame-time report:
# start-up to the first main-menu frame, then the frames of the level and the peak memory.
# Runs on a copy of the game folder in which the first level offers the stress level
# (fixtures/Stress.lv) as its first next level; the pilot holds fire throughout.
# Not a test: the figures depend on the machine and on what else runs on it.
# Usage: bash stress_run.sh <game folder> [frames measured, default 600]
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
FRAMES=${2:-600}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -a "$GAME_DIR" "$WORK/game"
rm -f "$WORK/game/Options.Ini" "$WORK/game/Savegame.txt" "$WORK/game/Highscores.txt"
cp "$HERE/fixtures/Stress.lv" "$WORK/game/Data/Level/Stress.lv"
# The first AddNextLevel of the first level leads to the stress level instead.
sed -i '0,/^AddNextLevel=.*/s//AddNextLevel=Data\\Level\\Stress.lv\r/' "$WORK/game/Data/Level/Pre.lv"

# Twelve frames of the loading window, then the main menu's first frame; Singleplayer,
# New, Start Game, the first level button; two seconds for the wave to build up.
cat > "$WORK/script.txt" <<SCRIPT
frames 13
frametimes
click 100 743
frames 1
click 100 743
frames 2
click 100 743
frames 3
click 512 122
frames 1
down SPACE
frames 120
frametimes
frames $FRAMES
frametimes
SCRIPT
(cd "$WORK/game" && ./orvanta3-headless "$WORK/script.txt" 2> /dev/null) | grep -E '^(FRAMETIMES|Loaded Level)' | {
    read -r startup
    echo "start-up to the first main-menu frame: ${startup#FRAMETIMES: }"
    while read -r line; do
        case "$line" in
        "Loaded Level: "*) echo "$line" ;;
        FRAMETIMES*) last="${line#FRAMETIMES: }" ;;
        esac
    done
    echo "stress level, $FRAMES frames: $last"
}
