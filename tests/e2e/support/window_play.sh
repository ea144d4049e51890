#!/usr/bin/env bash
# Helper of window_xvfb.sh and bench/window_run.sh (it needs an X display): starts the game
# in the folder and plays it with xdotool. Exits with the game's status.
# Usage: bash window_play.sh <game folder> <renderer> <frame report> [seconds of fire, default 2]
[ -n "${DISPLAY:-}" ] || { echo "window_play.sh: needs a display (run it through window_xvfb.sh)" >&2; exit 2; }
set -euo pipefail
GAME=$1 RENDERER=$2 REPORT=$3 FIRE_SECONDS=${4:-2}

(cd "$GAME" && exec ./orvanta3 --renderer "$RENDERER" --frametimes "$REPORT") &
PID=$!
trap 'kill $PID 2> /dev/null || true' EXIT

# The game's window: 1024 pixels wide (the loading window before it is 400).
WINDOW=""
# A minute at most: a machine busy with other builds may take long to start it.
for _ in $(seq 1 600); do
    for id in $(xdotool search --name '^Orvanta 3$' 2> /dev/null || true); do
        [ "$(xdotool getwindowgeometry "$id" 2> /dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" = 1024 ] && WINDOW=$id
    done
    [ -n "$WINDOW" ] && break
    kill -0 $PID 2> /dev/null || break
    sleep 0.1
done
[ -n "$WINDOW" ] || { echo "window_play.sh: the game window did not open" >&2; exit 1; }
sleep 1

# The window fills the screen (there is no window manager): screen pixels are window
# pixels, and keys go to the window under the pointer.
# The waits are generous: the tests run beside others on a busy 2-core machine, where a
# screen may take a second to answer.
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
key() { xdotool key "$1"; sleep "${2:-1}"; }

click 100 743            # Singleplayer
click 100 743            # New
for _ in 1 2 3 4 5 6; do key BackSpace 0.1; done
xdotool type --delay 100 Xvfb
sleep 1
click 100 743            # Start Game: the between-levels menu
click 724 743            # Save
click 512 122 3          # the first level
xdotool mousemove 400 400
xdotool keydown space
sleep "$FIRE_SECONDS"
xdotool keyup space
key Escape 3             # out of the level: the statistics
key Return 2             # the highscores, then the main menu
key Return 2
# Escape in the main menu ends the game; a slow machine may still be a screen behind, so
# Escape is pressed again (it leads back towards the main menu from the screens before).
STATUS=0
for _ in 1 2 3 4; do
    key Escape 0.2
    for _ in $(seq 1 50); do
        kill -0 $PID 2> /dev/null || break
        sleep 0.1
    done
    kill -0 $PID 2> /dev/null || break
done
if kill -0 $PID 2> /dev/null; then
    echo "window_play.sh: the game did not end after Escape in the main menu" >&2
    exit 1
fi
wait $PID || STATUS=$?
trap - EXIT
exit $STATUS
