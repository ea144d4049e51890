#!/usr/bin/env bash
# Start-up and shutdown, played headless in copies of the built game folder: the loading
# window's captions, the options file, the data fingerprint notice and the fall-back
# when the game's graphics mode cannot be opened.
# Usage: bash startup.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# A fresh copy of the game folder, as the build left it (no options file yet).
fresh_copy() {
    rm -rf "$WORK/game"
    cp -a "$GAME_DIR" "$WORK/game"
    rm -f "$WORK/game/Options.Ini"
}

# Runs the game on the script given as the argument; the exit code lands in $STATUS.
run_game() {
    printf '%s\n' "$1" > "$WORK/script.txt"
    STATUS=0
    (cd "$WORK/game" && ./orvanta3-headless "$WORK/script.txt" > "$WORK/out.txt" 2> "$WORK/err.txt") || STATUS=$?
}

png_size() { # prints "WIDTHxHEIGHT" from the PNG header
    local bytes
    bytes=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

options_file() { # the eight CR LF lines of Options.Ini for the given values
    printf '%s\r\n' "Screen=$1:$2" "GFXDeept(0:Windowed,16,24,32)=$3" "HRZ(0:Auto)=$4" "SFX=$5" "MUSIC=$6" \
        "DIFFICULTY=$7" "MAXPARTICLE=$8" "STANDARTNAME=$9"
}

expect_options() {
    options_file "$@" > "$WORK/expected.ini"
    cmp -s "$WORK/expected.ini" "$WORK/game/Options.Ini" ||
        fail "Options.Ini is $(od -c "$WORK/game/Options.Ini" | head -5)"
}

notices() { grep -c '^NOTICE: ' "$WORK/out.txt" || true; }

# An untouched build without options: one presented loading frame per caption before the
# game window opens, no notice, the options created from the desktop mode and written
# again at the end.
fresh_copy
script=""
for i in $(seq -w 1 12); do
    script+="frames 1"$'\n'"shot $WORK/loading$i.png"$'\n'
done
run_game "${script}frames 3
shot $WORK/game.png
press ESC
until-exit 10"
[ "$STATUS" = 0 ] || fail "untouched build: exit code $STATUS: $(cat "$WORK/err.txt")"
[ "$(notices)" = 0 ] || fail "untouched build shows a notice: $(cat "$WORK/out.txt")"
for shot in "$WORK"/loading*.png; do
    [ "$(png_size "$shot")" = 400x300 ] || fail "$(basename "$shot") is $(png_size "$shot"), not the loading window"
done
distinct=$(md5sum "$WORK"/loading*.png | cut -d' ' -f1 | sort -u | wc -l)
[ "$distinct" = 12 ] || fail "only $distinct different loading frames among 12 captions"
[ "$(png_size "$WORK/game.png")" = 1024x768 ] || fail "game window is $(png_size "$WORK/game.png")"
expect_options 1024 768 32 60 0.20 0.20 1.00 3000 Pilot
[ "$(wc -l < "$WORK/game/Options.Ini")" = 8 ] || fail "Options.Ini does not have eight lines"

# The desktop mode decides the defaults; a normal end writes the settings back.
fresh_copy
run_game "$(printf 'desktop 1280 1024 24 75\nframes 20\npress ESC\nuntil-exit 10\n')"
[ "$STATUS" = 0 ] || fail "desktop 1280x1024: exit code $STATUS"
expect_options 1280 1024 24 75 0.20 0.20 1.00 3000 Pilot
printf 'Screen=800:600\r\nGFXDeept(0:Windowed,16,24,32)=0\r\nHRZ(0:Auto)=60\r\nsfx=0.5\r\nSTANDARTNAME=Kim\r\n' \
    > "$WORK/game/Options.Ini"
run_game "$(printf 'frames 14\nshot %s\npress ESC\nuntil-exit 10\n' "$WORK/game.png")"
[ "$STATUS" = 0 ] || fail "own options: exit code $STATUS"
[ "$(png_size "$WORK/game.png")" = 800x600 ] || fail "own options: window is $(png_size "$WORK/game.png")"
expect_options 800 600 0 60 0.50 0.00 0.00 0 Kim

# Without "Checksum" the notice comes exactly once.
fresh_copy
rm "$WORK/game/Checksum"
run_game "$(printf 'frames 20\npress ESC\nuntil-exit 10\n')"
[ "$STATUS" = 0 ] || fail "no checksum: exit code $STATUS"
[ "$(notices)" = 1 ] || fail "no checksum: $(notices) notices: $(cat "$WORK/out.txt")"
grep -qx 'NOTICE: Checksum gelöscht, Game wurde modifiziert' "$WORK/out.txt" ||
    fail "no checksum: the notice reads $(grep NOTICE "$WORK/out.txt" || true)"

# A broken first line leaves a 0 x 0 screen: after the notice the game falls back to the
# desktop mode in a window and still runs.
fresh_copy
printf 'Screen 1024x768\r\nGFXDeept(0:Windowed,16,24,32)=0\r\n' > "$WORK/game/Options.Ini"
run_game "$(printf 'desktop 1152 864 32 60\nframes 20\nshot %s\npress ESC\nuntil-exit 10\n' "$WORK/game.png")"
[ "$STATUS" = 0 ] || fail "broken options: exit code $STATUS"
[ "$(notices)" = 1 ] || fail "broken options: $(notices) notices: $(cat "$WORK/out.txt")"
grep -qx 'NOTICE: Grafikmodus konnte nicht gesetzt werden' "$WORK/out.txt" ||
    fail "broken options: the notice reads $(grep NOTICE "$WORK/out.txt" || true)"
[ "$(png_size "$WORK/game.png")" = 1152x864 ] || fail "broken options: window is $(png_size "$WORK/game.png")"
expect_options 1152 864 0 60 0.00 0.00 1.00 0 Pilot

if [ "$FAILURES" != 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
fi
echo "startup: all checks passed"
