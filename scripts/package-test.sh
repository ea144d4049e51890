#!/usr/bin/env bash
# The installed game, tested as a player gets it: builds the Debian package
# (scripts/package.sh), installs it with dpkg, plays the installed orvanta3-headless from an
# unrelated folder with HOME in a temporary folder (main menu, a new game, save, into the
# first level and out with Escape, which ends the game and enters the highscores, quit),
# checks that the player's three files are in the player's folder, that the installed
# files are untouched and nothing was added beside them, and that the game did not count
# as modified; then removes the package and checks that nothing of it is left.
#
# It installs into the system, so it is meant for throw-away machines such as CI's. When
# orvanta3 is already installed it refuses to run rather than remove someone's copy.
# Usage: scripts/package-test.sh [build folder]   (default: build-package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-package"}

# Installed, half-installed or unpacked all count: only a package dpkg has forgotten (or
# whose configuration alone is left) is not someone's copy.
package_present() {
  case "$(dpkg-query -W -f='${Status}' orvanta3 2> /dev/null || true)" in
    "" | *" not-installed" | *" config-files") return 1 ;;
    *) return 0 ;;
  esac
}
if package_present; then
  echo "package-test.sh: REFUSED: the package orvanta3 is already installed on this machine" >&2
  echo "package-test.sh: remove it yourself (dpkg -r orvanta3) if this copy may go" >&2
  exit 1
fi
if [ "$(id -u)" != 0 ]; then
  echo "package-test.sh: installs with dpkg, so it must run as root (as CI does)" >&2
  exit 1
fi

start=$(date +%s)
bash "$root/scripts/package.sh" "$build"
built=$(date +%s)
deb=$(ls "$build"/package/orvanta3_*.deb)

WORK=$(mktemp -d)
installed=false
cleanup() {
  # A failed check must not leave the package on the machine.
  if $installed; then dpkg -r orvanta3 > /dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

FAILURES=0
fail() {
  echo "FAIL: $*" >&2
  FAILURES=$((FAILURES + 1))
}

dpkg -i "$deb"
installed=true
dpkg -L orvanta3 | sort > "$WORK/files.txt"
version=$(dpkg-query -W -f='${Version}' orvanta3)
[ "$(/usr/games/orvanta3 --version)" = "Orvanta 3, Version $version" ] ||
  fail "the package's version $version is not the game's: $(/usr/games/orvanta3 --version)"
DATA=/usr/share/games/orvanta3
state() { find "$DATA" /usr/games -printf '%p %s %T@\n' | sort; }
state > "$WORK/before.txt"

# Screen places at 1024 x 768: the bottom bar's first, fourth and last buttons, and the
# first level button of the between-levels menu.
B0="100 743"; B624="724 743"; B824="924 743"; FIRST_LEVEL="512 122"
{
  printf 'frames 15\n'
  printf 'click %s\nframes 1\nclick %s\nframes 2\n' "$B0" "$B0" # Singleplayer, New
  printf 'type %sRanger\nframes 12\n' "$(printf '\b\b\b\b\b\b')"
  printf 'click %s\nframes 3\n' "$B0"                 # Start Game: the between-levels menu
  printf 'click %s\nframes 2\n' "$B624"               # Save
  printf 'click %s\nframes 3\n' "$FIRST_LEVEL"        # into the first level
  printf 'press ESC\nframes 2\nstep 250\nframes 5\n'  # out again: the game is over
  printf 'press ENTER\nframes 2\nstep 16\n'           # past the statistics to the main menu
  printf 'click %s\nuntil-exit 10\n' "$B824"          # Quit
} > "$WORK/play.txt"

mkdir -p "$WORK/home" "$WORK/elsewhere"
status=0
(cd "$WORK/elsewhere" && env -u XDG_DATA_HOME HOME="$WORK/home" /usr/games/orvanta3-headless "$WORK/play.txt" \
  > "$WORK/out.txt" 2> "$WORK/err.txt") || status=$?
[ "$status" = 0 ] || fail "the installed game exited with $status: $(tail -5 "$WORK/err.txt")"

PLAYER="$WORK/home/.local/share/orvanta3"
for file in Options.Ini Savegame.txt Highscores.txt; do
  [ -s "$PLAYER/$file" ] || fail "no $file in the player's folder $PLAYER"
done
! grep -q '^NOTICE:' "$WORK/out.txt" || fail "notices appeared: $(grep '^NOTICE:' "$WORK/out.txt")"
# The music shipped with the data: the menu theme and the first mission's calm track start,
# none fails.
for track in Menu Calm; do
  grep -qxF "Music: Sfx\\Music\\$track.ogg" "$WORK/err.txt" || fail "the installed game did not play $track.ogg"
done
! grep -q '^Cannot play music' "$WORK/err.txt" || fail "$(grep '^Cannot play music' "$WORK/err.txt")"
[ "$(head -1 "$PLAYER/Savegame.txt" 2> /dev/null | tr -d '\r')" = GameModified=0 ] ||
  fail "the installed game counts as modified"
grep -qa '^Ranger' "$PLAYER/Highscores.txt" || fail "the pilot is not in the highscores"
[ -z "$(ls -A "$WORK/elsewhere")" ] || fail "files were written into the working folder: $(ls -A "$WORK/elsewhere")"
state > "$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" > "$WORK/diff.txt" || fail "the install folders changed: $(cat "$WORK/diff.txt")"
dpkg --verify orvanta3 > "$WORK/verify.txt" || true
[ ! -s "$WORK/verify.txt" ] || fail "installed files changed: $(cat "$WORK/verify.txt")"

dpkg -r orvanta3
installed=false
! package_present || fail "still registered after dpkg -r: $(dpkg-query -W -f='${Status}' orvanta3)"
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "left after dpkg -r: $path"
done < "$WORK/files.txt"
for folder in "$DATA" /usr/share/doc/orvanta3; do
  [ ! -e "$folder" ] || fail "left after dpkg -r: $folder"
done

finished=$(date +%s)
[ "$FAILURES" = 0 ] || exit 1
echo "package-test.sh: $(wc -l < "$WORK/files.txt") paths installed, played and removed cleanly;" \
  "building took $((built - start)) s, the test $((finished - built)) s"
