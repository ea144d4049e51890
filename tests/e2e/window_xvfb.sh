#!/usr/bin/env bash
# The real window under Xvfb, played as a player would with mouse and keyboard (xdotool):
# Singleplayer, New, a typed pilot name, Start Game, the first level, fire held for two
# seconds, Escape out of the level, Enter through the statistics, Escape in the main menu.
# Once with each renderer: memory (our drawing on the processor) and gpu (SDL's OpenGL
# renderer; Mesa's software OpenGL stands in for a graphics card here). Checks the exit
# code, the files the game writes and the frame report.
# Usage: bash window_xvfb.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# Under the sanitizers the game's own leaks are checked by the headless tests; here Mesa's
# OpenGL driver and D-Bus keep allocations to the end (see tests/CMakeLists.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

for renderer in memory gpu; do
    rm -rf "$WORK/game"
    cp -a "$GAME_DIR" "$WORK/game"
    rm -f "$WORK/game/Options.Ini" "$WORK/game/Savegame.txt" "$WORK/game/Highscores.txt"
    STATUS=0
    xvfb-run -a -s "-screen 0 1024x768x24" \
        bash "$HERE/support/window_play.sh" "$WORK/game" "$renderer" "$WORK/frames-$renderer.txt" \
        > "$WORK/out-$renderer.txt" 2> "$WORK/err-$renderer.txt" || STATUS=$?
    if [ "$STATUS" -ne 0 ]; then
        fail "$renderer: the game ended with status $STATUS"
        tail -20 "$WORK/err-$renderer.txt" >&2
    fi
    grep -q "^Renderer: $renderer " "$WORK/err-$renderer.txt" ||
        fail "$renderer: the debug log does not say the renderer ($(grep '^Renderer' "$WORK/err-$renderer.txt" || true))"
    grep -q "^Loaded Level: " "$WORK/out-$renderer.txt" || fail "$renderer: no level was loaded"
    for file in Options.Ini Savegame.txt Highscores.txt; do
        [ -s "$WORK/game/$file" ] || fail "$renderer: $file was not written"
    done
    grep -q "^Name=Xvfb" "$WORK/game/Savegame.txt" 2> /dev/null || fail "$renderer: the savegame has not the typed name"
    if ! grep -Eq '^FRAMETIMES: [0-9]+ frames, median [0-9.]+ ms' "$WORK/frames-$renderer.txt" 2> /dev/null; then
        fail "$renderer: no frame report"
    else
        echo "$renderer: $(tail -1 "$WORK/frames-$renderer.txt")"
    fi
done

if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES failure(s)"
    exit 1
fi
echo "the real window: both renderers played through"
