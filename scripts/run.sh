#!/bin/sh
# Set-up, build what running needs, install it into the program folder, then start KorvPro there
# on the default inventory.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
user=$(id -un)
# The program folder is the programs' own, outside the build tree, so that building again (or
# removing build/) never touches the shop's inventory: KORV_PROGRAM_FOLDER names another.
programs="${KORV_PROGRAM_FOLDER:-$HOME/.local/lib/korvane-pro}"
config="${XDG_CONFIG_HOME:-$HOME/.config}/Korvane Pro"
settings="$config/Korvane Pro.ini"

fail() {
    echo "$*" >&2
    exit 1
}

# True when the folder can be written, or made where it is missing.
can_write() {
    folder=$1
    while [ ! -e "$folder" ]; do folder=$(dirname "$folder"); done
    [ -d "$folder" ] && [ -w "$folder" ]
}

# One run at a time: two would build into one build/ and move one inventory together. The lock
# goes with this process, however it ends, and is let go before KorvPro starts.
exec 9<"$top/scripts/run.sh"
if ! flock -n 9; then
    echo "Waiting for the other scripts/run.sh of $top to finish"
    flock 9
fi

# A file of another user that the build or the install replaces: they set its rights too, which
# only its owner (or the administrator) may, even where its folder lets this user write.
foreign_file() {
    [ "$(id -u)" -ne 0 ] || return 0
    folder=$1
    shift
    find "$folder" "$@" ! -user "$(id -u)" -print -quit 2>/dev/null || true
}
owner_of() { stat -c %U "$1"; }

can_write "$top/build" ||
    fail "The build folder $top/build cannot be written by $user: run scripts/run.sh as the" \
        "user who owns $top, or from a copy of the sources of your own."
# The shop's inventory in build/, which a group may share, is never replaced by the build.
foreign=$(foreign_file "$top/build" ! -name 'KoviPro.tov02a*' ! -name '.korv-moved-*')
[ -z "$foreign" ] ||
    fail "The build folder $top/build holds $foreign of $(owner_of "$foreign"), which the build" \
        "must replace and $user may not: run scripts/run.sh as $(owner_of "$foreign"), or from a" \
        "copy of the sources of your own."
can_write "$programs" ||
    fail "The program folder $programs cannot be written by $user: run scripts/run.sh as the" \
        "user who may write it, or name a folder you may write with KORV_PROGRAM_FOLDER."
foreign=$(foreign_file "$programs" -maxdepth 1 \( -name KorvPro -o -name KoviRpt -o \
    -name 'libpelbtn*' \))
[ -z "$foreign" ] ||
    fail "The program folder $programs holds $foreign of $(owner_of "$foreign"), which the" \
        "install must replace and $user may not: run scripts/run.sh as $(owner_of "$foreign")," \
        "or name a folder you may write with KORV_PROGRAM_FOLDER."

# The programs, the button library, the inventory files and the move below; the tests and
# benchmarks are left to scripts/test.sh.
"$top/scripts/setup.sh" KorvPro KoviRpt pelbtn inventory_files moveinventory

# An earlier run.sh named the default inventory inside build/: the shop's file moves to the
# program folder and the settings follow it, so removing build/ cannot take it. It moves only
# while no program of any user has it open, and leaves nothing in build/ to be written again;
# where a program of another user could have it open unseen, it stays and is used where it is.
mkdir -p "$programs" || fail "The program folder $programs cannot be made."
"$top/build/tools-bin/moveinventory" "$top/build/bin/KoviPro.tov02a" "$programs" || exit 1

echo "Installing into $programs"
log=$(mktemp)
if ! cmake --install "$top/build" --prefix "$programs" >"$log" 2>&1; then
    grep -v '^-- ' "$log" >&2 || true
    rm -f "$log"
    fail "The programs could not be installed into $programs: the lines above say why."
fi
rm -f "$log"

# As an installer would: until an inventory has been chosen, the settings name the default
# inventory beside the program, so that the first start opens it.
quote() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }
if ! grep -qs '^Database=' "$settings"; then
    echo "Naming the default inventory $programs/KoviPro.tov02a in $settings"
    { mkdir -p "$config" && printf '\n[Startup]\nDatabase="%s"\n' \
        "$(quote "$programs/KoviPro.tov02a")" >>"$settings"; } 2>/dev/null ||
        fail "The settings file $settings cannot be written, so KorvPro would not find its" \
            "inventory: have its folder made writable, and run this again."
fi
echo "Starting KorvPro"
exec 9<&-
exec "$programs/KorvPro" "$@"
