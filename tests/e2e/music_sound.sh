#!/usr/bin/env bash
# The music through SDL's real audio path: the window program on SDL's dummy video driver
# and its disk audio driver, which writes everything the mixer mixes into a file. On the
# main menu, a few seconds after the menu theme has started, the mix holds music at the
# default volume (MUSIC=0.20) and nothing at MUSIC=0.00.
# Usage: bash music_sound.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
GAME_PID=""
cleanup() {
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2> /dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

RATE=44100       # the mixer's output: 16-bit stereo at 44.1 kHz
FRAME_BYTES=4
SECONDS_AFTER=3  # of mixed sound after the theme starts (its fade-in takes 0.4 s)

# Plays the main menu with the music volume given and leaves the mix in $WORK/mix-<volume>.raw.
play_menu() {
    local volume=$1 raw="$WORK/mix-$1.raw"
    rm -rf "$WORK/game"
    cp -a "$GAME_DIR" "$WORK/game"
    rm -f "$WORK/game/Savegame.txt" "$WORK/game/Highscores.txt" "$WORK/err.txt" "$raw"
    printf '%s\r\n' "Screen=1024:768" "GFXDeept(0:Windowed,16,24,32)=0" "HRZ(0:Auto)=0" "SFX=0.20" \
        "MUSIC=$volume" "DIFFICULTY=1.00" "MAXPARTICLE=3000" "STANDARTNAME=Pilot" > "$WORK/game/Options.Ini"
    (cd "$WORK/game" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" \
        ./orvanta3 > "$WORK/out.txt" 2> "$WORK/err.txt") &
    GAME_PID=$!
    # The debug log names the track as it starts; from then on the file grows in real time.
    local waited=0 start=""
    while [ -z "$start" ]; do
        if grep -q '^Music: Sfx\\Music\\Menu.ogg$' "$WORK/err.txt" 2> /dev/null; then
            start=$(stat -c %s "$raw" 2> /dev/null || echo 0)
        elif ! kill -0 "$GAME_PID" 2> /dev/null || [ "$waited" -ge 1200 ]; then
            fail "MUSIC=$volume: the menu theme did not start: $(tail -5 "$WORK/err.txt")"
            GAME_PID=""
            return
        else
            sleep 0.1
            waited=$((waited + 1))
        fi
    done
    local wanted=$((start + SECONDS_AFTER * RATE * FRAME_BYTES))
    waited=0
    size() { stat -c %s "$raw" 2> /dev/null || echo 0; }
    while [ "$(size)" -lt "$wanted" ] && [ "$waited" -lt 1200 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill "$GAME_PID"
    wait "$GAME_PID" 2> /dev/null || true
    GAME_PID=""
    [ "$(size)" -ge "$wanted" ] || fail "MUSIC=$volume: the mix did not grow by $SECONDS_AFTER s"
}

# RMS and peak (of full scale) of the last two seconds of a mix.
measure() {
    python3 - "$1" "$RATE" << 'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
rate = int(sys.argv[2])
tail = data[-2 * rate * 4:]
samples = struct.unpack('<%dh' % (len(tail) // 2), tail[: len(tail) // 2 * 2])
rms = math.sqrt(sum(s * s for s in samples) / max(len(samples), 1)) / 32768
peak = max((abs(s) for s in samples), default=0) / 32768
print('%.5f %.5f' % (rms, peak))
PY
}

play_menu 0.20
read -r rms peak <<< "$(measure "$WORK/mix-0.20.raw")"
echo "MUSIC=0.20: RMS $rms, peak $peak"
python3 -c "import sys; sys.exit(0 if $rms > 0.01 else 1)" || fail "MUSIC=0.20: the mix is nearly silent (RMS $rms)"

play_menu 0.00
read -r rms peak <<< "$(measure "$WORK/mix-0.00.raw")"
echo "MUSIC=0.00: RMS $rms, peak $peak"
[ "$peak" = "0.00000" ] || fail "MUSIC=0.00: the mix is not silent (peak $peak)"

if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES failure(s)" >&2
    exit 1
fi
echo "music through the real mixer: ok"
