#!/usr/bin/env bash
# The asset generator is deterministic: two runs into empty folders write the same files,
# byte for byte, and a run writes what the build put into the game folder.
# Usage: bash assetgen_deterministic.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
GENERATOR="$GAME_DIR/../tools/assetgen/orvanta3-assetgen"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

if [ ! -x "$GENERATOR" ]; then
    echo "FAIL: no generator at $GENERATOR" >&2
    exit 1
fi
"$GENERATOR" "$WORK/first" > /dev/null
"$GENERATOR" "$WORK/second" > /dev/null

FILES=$(cd "$WORK/first" && find . -type f | wc -l)
if [ "$FILES" -lt 100 ]; then
    echo "FAIL: only $FILES files generated" >&2
    exit 1
fi
if ! diff -r -q "$WORK/first" "$WORK/second"; then
    echo "FAIL: two runs of the generator differ" >&2
    exit 1
fi
# Every generated file is in the game folder as generated (the build is not stale).
STALE=0
while IFS= read -r file; do
    if ! cmp -s "$WORK/first/$file" "$GAME_DIR/$file"; then
        echo "FAIL: $file in the game folder differs from a fresh run" >&2
        STALE=$((STALE + 1))
    fi
done < <(cd "$WORK/first" && find . -type f)
[ "$STALE" -eq 0 ]
echo "assetgen: $FILES files, identical in both runs"
