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
echo "Installing into $programs"
cmake --install "$top/build" --prefix "$programs" >/dev/null

# As an installer would: until an inventory has been chosen, the settings name the default
# inventory beside the program, so that the first start opens it.
config="${XDG_CONFIG_HOME:-$HOME/.config}/Korvane Pro"
settings="$config/Korvane Pro.ini"
if [ -w "$programs" ] && ! grep -qs '^Database=' "$settings"; then
    echo "Naming the default inventory $programs/KoviPro.tov02a in $settings"
    mkdir -p "$config"
    quoted=$(printf '%s' "$programs/KoviPro.tov02a" | sed 's/\\/\\\\/g; s/"/\\"/g')
    printf '\n[Startup]\nDatabase="%s"\n' "$quoted" >>"$settings"
fi
echo "Starting KorvPro"
exec "$programs/KorvPro" "$@"
