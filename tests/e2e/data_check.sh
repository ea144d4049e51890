#!/usr/bin/env bash
# The data checker on the built game folder and on a table of broken copies of it.
# The built folder must pass without a word. Each case in tests/fixtures/check/<case>/
# lays its "files" over a copy of the game folder and deletes what its "remove" list
# names; the checker must then fail and print every line of the case's "expect", and every
# text of the case's "once" in no more lines than "expect" has with it (a problem reported
# once, not again as the loader's complaint).
# Usage: bash data_check.sh <game folder>
set -euo pipefail

GAME_DIR=$(cd "$1" && pwd)
CASES=$(cd "$(dirname "$0")/../fixtures/check" && pwd)
CHECK="$GAME_DIR/orvanta3-check"
# Beside the game folder, so that the copies below can be hard links.
WORK=$(mktemp -d "$(dirname "$GAME_DIR")/data-check.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

FAILURES=0
PASSED=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

STATUS=0
"$CHECK" "$GAME_DIR" > "$WORK/clean.txt" 2>&1 || STATUS=$?
if [ "$STATUS" -ne 0 ] || [ -s "$WORK/clean.txt" ]; then
    fail "the built game folder does not pass (exit $STATUS):"
    cat "$WORK/clean.txt" >&2
else
    PASSED=$((PASSED + 1))
fi

for case_dir in "$CASES"/*/; do
    name=$(basename "$case_dir")
    copy="$WORK/$name"
    # Hard links keep the copy cheap; every file a case replaces is unlinked first, so the
    # built folder is never written through a link.
    cp -al "$GAME_DIR" "$copy" 2> /dev/null || { rm -rf "$copy"; cp -a "$GAME_DIR" "$copy"; }
    if [ -d "$case_dir/files" ]; then
        (cd "$case_dir/files" && find . -type f) | while read -r file; do
            mkdir -p "$(dirname "$copy/$file")"
            cp --remove-destination "$case_dir/files/$file" "$copy/$file"
        done
    fi
    if [ -f "$case_dir/remove" ]; then
        while read -r path; do
            [ -n "$path" ] && rm -rf "${copy:?}/$path"
        done < "$case_dir/remove"
    fi
    STATUS=0
    "$CHECK" "$copy" > "$WORK/$name.txt" 2>&1 || STATUS=$?
    ok=1
    if [ "$STATUS" -ne 1 ]; then
        fail "$name: exit status $STATUS, expected 1"
        ok=0
    fi
    while IFS= read -r line; do
        if ! grep -qxF -- "$line" "$WORK/$name.txt"; then
            fail "$name: missing report: $line"
            ok=0
        fi
    done < "$case_dir/expect"
    if [ -f "$case_dir/once" ]; then
        while IFS= read -r text; do
            [ -n "$text" ] || continue
            wanted=$(grep -cF -- "$text" "$case_dir/expect" || true)
            said=$(grep -cF -- "$text" "$WORK/$name.txt" || true)
            if [ "$said" -gt "$wanted" ]; then
                fail "$name: \"$text\" is in $said lines, expected $wanted"
                ok=0
            fi
        done < "$case_dir/once"
    fi
    if [ "$ok" -eq 0 ]; then
        echo "--- what the checker said for $name:" >&2
        cat "$WORK/$name.txt" >&2
    else
        PASSED=$((PASSED + 1))
    fi
    rm -rf "$copy"
done

echo "$PASSED passed, $FAILURES failed"
[ "$FAILURES" -eq 0 ]
