#!/usr/bin/env bash
# A picture of the game's music for review: for each track of Sfx/Music, the spectrogram
# of the whole file and of its low range (up to 1.5 kHz: bass, chords and melody lines),
# labelled with the loop's length and the file's size, stacked into one PNG.
# Needs sox (with libsox-fmt-all for Ogg Vorbis) and ImageMagick's montage.
# Usage: scripts/music-sheet.sh [game folder] [output.png]   (default: build/game, build/MusicSheet.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/game"}
out=${2:-"$root/build/MusicSheet.png"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures=()
for track in "$game"/Sfx/Music/*.ogg; do
    name=$(basename "$track" .ogg)
    rate=$(soxi -r "$track")
    comments=$(soxi -a "$track")
    start=$(sed -n 's/^LOOPSTART=//p' <<< "$comments")
    length=$(sed -n 's/^LOOPLENGTH=//p' <<< "$comments")
    loop=$(awk -v n="${length:-0}" -v r="$rate" 'BEGIN { printf "%.2f", n / r }')
    size=$(stat -c %s "$track")
    label="$name: loop ${loop} s from frame ${start:-0}, $((size / 1024)) KiB, $(soxi -d "$track")"
    sox "$track" -n remix - spectrogram -x 1400 -y 300 -z 90 -t "$label" -o "$work/$name-full.png"
    sox "$track" -n remix - rate 3k spectrogram -x 1400 -y 300 -z 70 -t "$name, up to 1.5 kHz" \
        -o "$work/$name-low.png"
    pictures+=("$work/$name-full.png" "$work/$name-low.png")
done
montage "${pictures[@]}" -tile 2x -geometry +4+4 -background '#101018' "$out"
echo "$out"
