# Sourced by the fuzz scripts: what a target starts from besides its kept inputs.
#
# A reading target (fuzz-levelread beside fuzz-level, and so on) reads the same files as
# the playing target of its kind and shares its seeds and dictionary.
kind_of() {
  echo "${1%read}"
}

# The game's files of the target's kind in the game folder $1, smaller ones only: a seed
# of many kilobytes makes every execution slow and teaches the fuzzer little more than a
# small one.
seed_files() {
  local game=$1
  case "$(kind_of "$2")" in
    ini)        find "$game/Data" \( -name 'Ini.txt' -o -name '*.Ini' \) ;;
    level)      find "$game/Data/Level" -name '*.lv' ;;
    ki)         find "$game/Data/KIScripts" -name '*.txt' ;;
    enemy)      find "$game/Data/Enemy" -name 'Ini.txt' ;;
    weapon)     find "$game/Data/Weapon" -name 'Weapon.Ini' ;;
    shield)     find "$game/Data/Shield" -name 'Shield.Ini' ;;
    ship)       find "$game/Data/Ships" -name 'Ini.txt' ;;
    particle)   find "$game/Data/NexoParticle" -name 'Ini.txt' ;;
    image)      find "$game/Gfx" "$game/Data" \( -name '*.png' -o -name '*.jpg' \) -size -24k ;;
    sound)      find "$game/Sfx" "$game/Data" -name '*.wav' -size -48k ;;
    *)          ;;
  esac
}

# Copies the seeds of the target from the game folder $1 into the folder $3, each under a
# name made from its path, so that the folder is the same every time.
copy_seeds() {
  local game=$1 file
  seed_files "$game" "$2" | while read -r file; do
    cp "$file" "$3/$(echo "${file#"$game"/}" | md5sum | cut -c1-16)"
  done
}

# The dictionary of the target's kind, printed; false when it has none. The world target
# reads five kinds of file at once: its dictionary is its own with those of the five
# added, written to $build (the caller's build folder).
dict_of() {
  local dicts kind
  dicts="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/fuzz/dict"
  kind=$(kind_of "$1")
  if [ "$kind" = world ]; then
    cat "$dicts/world.dict" "$dicts"/{level,enemy,ki,particle,weapon}.dict > "$build/fuzz-world.dict"
    echo "$build/fuzz-world.dict"
    return
  fi
  [ -f "$dicts/$kind.dict" ] && echo "$dicts/$kind.dict"
}
