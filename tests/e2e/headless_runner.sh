#!/usr/bin/env bash
# The headless runner on a copy of the game folder: the loading window, the main menu, Escape,
# screenshots, exit codes, a malformed script, and the same script giving the same frames.
set -euo pipefail
game="$1"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# Start-up shows twelve captions in the loading window, one presented frame each; the
# game window's frames follow.
cat > quit.txt <<'SCRIPT'
frames 1
shot loading.png
frames 14
shot a.png
press ESC
until-exit 10
SCRIPT
./game/orvanta3-headless quit.txt > out1.txt 2>&1 || fail "quit script exited $?"
[ -s a.png ] || fail "no screenshot"
probe="python3 $here/png_probe.py"
[ "$($probe loading.png size)" = "400 300" ] || fail "loading window $($probe loading.png size)"
[ "$($probe a.png size)" = "1024 768" ] || fail "screenshot size $($probe a.png size)"
# The main menu's bar of buttons lights the bottom of the screen.
lit=$($probe a.png lit 0 718 1024 50 100)
[ "$lit" -gt 20000 ] || fail "the main menu is not on the screenshot ($lit lit pixels)"

# The same script gives the same frame, byte for byte.
cp a.png first.png
./game/orvanta3-headless quit.txt > out2.txt 2>&1 || fail "second run"
cmp -s a.png first.png || fail "screenshots differ between two runs"
cmp -s out1.txt out2.txt || fail "output differs between two runs"

# The frame-time report counts the frames since the last report and since the start, and
# asking for it changes neither the frames nor anything else the game writes.
printf 'frames 1\nshot loading.png\nframes 14\nframetimes\nshot a.png\nframes 2\nframetimes\npress ESC\nuntil-exit 10\n' > timed.txt
./game/orvanta3-headless timed.txt > timed.out 2>&1 || fail "timed script exited $?"
cmp -s a.png first.png || fail "the frame-time report changed the frame"
grep '^FRAMETIMES: ' timed.out > reports.txt || fail "no frame-time report in: $(cat timed.out)"
[ "$(wc -l < reports.txt)" -eq 2 ] || fail "wanted two reports: $(cat reports.txt)"
head -1 reports.txt | grep -q '^FRAMETIMES: 15 frames, median .* 15 frames in .* peak memory [0-9.]* MB$' ||
    fail "first report: $(head -1 reports.txt)"
tail -1 reports.txt | grep -q '^FRAMETIMES: 2 frames, .* 17 frames in ' || fail "second report: $(tail -1 reports.txt)"
sed '/^FRAMETIMES: /d' timed.out | cmp -s - out1.txt || fail "the report changed the other output"

# until-exit gives up with status 3 when the program is still running.
printf 'frames 1\nuntil-exit 5\n' > stay.txt
set +e
./game/orvanta3-headless stay.txt > /dev/null 2>&1; status=$?
set -e
[ $status -eq 3 ] || fail "until-exit status $status, wanted 3"

# A script that simply ends stops the runner at once with status 0.
printf 'frames 3\n' > short.txt
./game/orvanta3-headless short.txt > /dev/null 2>&1 || fail "short script status $?"

# A malformed line: status 2, the line number on standard error, nothing run.
printf 'frames 1\nshot x.png\nwiggle 3\n' > bad.txt
set +e
./game/orvanta3-headless bad.txt > bad.out 2> bad.err; status=$?
set -e
[ $status -eq 2 ] || fail "malformed script status $status, wanted 2"
grep -q ':3: ' bad.err || fail "no line number in: $(cat bad.err)"
[ ! -e x.png ] || fail "the malformed script ran"
echo "headless runner: ok"
