#!/usr/bin/env bash
# The comforts played headless on a copy of the game folder: "Extras.ini" written on the
# first start, F12 keeping a frame in Screenshots/, a 1920 x 1080 desktop giving the centred
# 4:3 picture with the mouse mapped into it, Stretch=1 giving the stretched one, and a
# level pausing when the window loses the focus until P is pressed.
# Usage: bash comforts.sh <game folder>
set -euo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
probe() { python3 "$here/png_probe.py" "$@"; }

fresh() {
    rm -rf "$work/game"
    cp -a "$game" "$work/game"
    rm -rf "$work/game/Options.Ini" "$work/game/Extras.ini" "$work/game/Screenshots"
}
run() { (cd "$work/game" && ./orvanta3-headless "$1" > "$work/out.txt" 2> "$work/err.txt"); }

# --- a new player on a wide desktop ------------------------------------------------------
# The credits button's centre (virtual 512, 743) lies at window pixel (960, 1045) in the
# picture 1440 wide: a click there opens the credits, where Escape leads back to the menu
# instead of ending the program, so the last picture is taken only if the click landed.
fresh
cat > "$work/wide.txt" <<SCRIPT
desktop 1920 1080
frames 14
shot $work/wide.png
press F12
frames 1
click 960 1045
frames 2
press ESC
frames 2
shot $work/back.png
SCRIPT
run "$work/wide.txt" || fail "wide desktop: exit $?: $(cat "$work/err.txt")"
[ "$(probe "$work/wide.png" size)" = "1920 1080" ] || fail "wide frame $(probe "$work/wide.png" size)"
[ "$(probe "$work/wide.png" lit 0 0 240 1080 0)" = 0 ] || fail "the left bar is not black"
[ "$(probe "$work/wide.png" lit 1680 0 240 1080 0)" = 0 ] || fail "the right bar is not black"
lit=$(probe "$work/wide.png" lit 240 1030 1440 50 100)
[ "$lit" -gt 20000 ] || fail "the menu's bar of buttons is not in the picture ($lit lit pixels)"
[ -s "$work/back.png" ] || fail "the click at the mapped credits button did not open the credits"
[ "$(head -1 "$work/game/Options.Ini")" = $'Screen=1920:1080\r' ] ||
    fail "Options.Ini does not keep the real mode: $(head -1 "$work/game/Options.Ini")"
[ "$(cat "$work/game/Extras.ini")" = $'Stretch=0\r\nPauseOnFocusLoss=1\r\nPadDeadZone=20\r\nPadPointerSpeed=12\r' ] ||
    fail "Extras.ini on the first start: $(cat "$work/game/Extras.ini")"

# F12 kept the frame presented after it, named by the runner's date and fake time.
shots=("$work"/game/Screenshots/*.png)
[ "${#shots[@]}" = 1 ] || fail "wanted one screenshot: ${shots[*]}"
name=$(basename "${shots[0]}")
[[ "$name" =~ ^2000-01-01_00-00-[0-9][0-9]\.png$ ]] || fail "screenshot name $name"
[ "$(probe "${shots[0]}" size)" = "1920 1080" ] || fail "screenshot size $(probe "${shots[0]}" size)"
[ "$(probe "${shots[0]}" lit 0 0 240 1080 0)" = 0 ] || fail "the screenshot's bar is not black"
grep -q "^Screenshot $name\$" "$work/err.txt" || fail "no confirmation in the log"

# The same run again gives the same screenshot under a second name, never over the first.
cp "${shots[0]}" "$work/first.png"
rm -f "$work/back.png"
run "$work/wide.txt" || fail "second wide run: exit $?"
[ "$(ls "$work/game/Screenshots" | wc -l)" = 2 ] || fail "second screenshot: $(ls "$work/game/Screenshots")"
cmp -s "${shots[0]}" "$work/first.png" || fail "the first screenshot was replaced"
second=$(ls "$work/game/Screenshots" | grep -v -x -F "$name")
[ "$second" = "${name%.png}_2.png" ] || fail "second screenshot name $second"
cmp -s "$work/game/Screenshots/$second" "$work/first.png" || fail "the same frame gave another picture"

# --- Stretch=1: the old stretched picture ------------------------------------------------
fresh
printf 'Stretch=1\r\nPauseOnFocusLoss=1\r\n' > "$work/game/Extras.ini"
printf 'desktop 1920 1080\nframes 14\nshot %s\n' "$work/stretched.png" > "$work/stretched.txt"
run "$work/stretched.txt" || fail "stretched: exit $?"
[ "$(probe "$work/stretched.png" size)" = "1920 1080" ] || fail "stretched frame size"
lit=$(probe "$work/stretched.png" lit 0 1030 240 50 100)
[ "$lit" -gt 1000 ] || fail "the stretched menu does not reach the left edge ($lit lit pixels)"

# --- focus lost in a level: paused until P ------------------------------------------------
# A new game at 1024 x 768: Singleplayer, New, a pilot name, Start Game, the first level.
fresh
clear=$(printf '\b\b\b\b\b\b')
cat > "$work/focus.txt" <<SCRIPT
frames 14
click 100 743
frames 1
click 100 743
frames 2
type ${clear}Nova
frames 12
click 100 743
frames 3
click 512 122
frames 10
focus-lost
frames 3
focus-gained
frames 20
press P
frames 2
SCRIPT
run "$work/focus.txt" || fail "focus: exit $?"
grep '^Pause: ' "$work/err.txt" > "$work/pauses.txt" || fail "no pause in: $(cat "$work/err.txt")"
[ "$(cat "$work/pauses.txt")" = $'Pause: 1 (the window lost the focus)\nPause: 0' ] ||
    fail "pauses: $(cat "$work/pauses.txt")"

echo "comforts: all passed"
