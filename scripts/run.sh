#!/bin/sh
# Set-up, build what running needs, install it into the program folder, then start KorvPro there
# on the default inventory.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# The programs, the button library and the inventory files; the tests and benchmarks are
# left to scripts/test.sh.
"$top/scripts/setup.sh" KorvPro KoviRpt pelbtn inventory_files

# The program folder is the programs' own, outside the build tree, so that building again (or
# removing build/) never touches the shop's inventory: KORV_PROGRAM_FOLDER names another.
programs="${KORV_PROGRAM_FOLDER:-$HOME/.local/lib/korvane-pro}"
config="${XDG_CONFIG_HOME:-$HOME/.config}/Korvane Pro"
settings="$config/Korvane Pro.ini"
quote() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }

# An earlier run.sh named the default inventory inside build/: the shop's file moves to the
# program folder (copied whole while no program has it open) and the settings follow it, so
# removing build/ cannot take it.
in_build="$top/build/bin/KoviPro.tov02a"
moved="$programs/KoviPro.tov02a"
# The settings write a path bare, or quoted where it needs it.
names_in_build() {
    grep -qsxF -e "Database=$(quote "$in_build")" -e "Database=\"$(quote "$in_build")\"" "$settings"
}
if names_in_build && [ -f "$in_build" ] && [ ! -e "$moved" ]; then
    for ending in -journal -wal -shm; do
        if [ -e "$in_build$ending" ]; then
            echo "The inventory $in_build is open in a program, or was left unfinished: close" \
                "KorvPro and run this again" >&2
            exit 1
        fi
    done
    echo "Moving the inventory $in_build to $moved"
    mkdir -p "$programs"
    cp -p "$in_build" "$moved.moving"
    mv -n "$moved.moving" "$moved"
    awk -v bare="Database=$(quote "$in_build")" -v quoted="Database=\"$(quote "$in_build")\"" \
        -v moved="Database=\"$(quote "$moved")\"" \
        '{ print ($0 == bare || $0 == quoted) ? moved : $0 }' "$settings" >"$settings.moving"
    mv "$settings.moving" "$settings"
fi

echo "Installing into $programs"
cmake --install "$top/build" --prefix "$programs" >/dev/null

# As an installer would: until an inventory has been chosen, the settings name the default
# inventory beside the program, so that the first start opens it.
if [ -w "$programs" ] && ! grep -qs '^Database=' "$settings"; then
    echo "Naming the default inventory $programs/KoviPro.tov02a in $settings"
    mkdir -p "$config"
    printf '\n[Startup]\nDatabase="%s"\n' "$(quote "$programs/KoviPro.tov02a")" >>"$settings"
fi
echo "Starting KorvPro"
exec "$programs/KorvPro" "$@"
