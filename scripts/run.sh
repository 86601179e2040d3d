#!/bin/sh
# Set-up, build what running needs, then start KorvPro on the default inventory.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# The programs, the button library and the inventory files; the tests and benchmarks are
# left to scripts/test.sh.
"$top/scripts/setup.sh" KorvPro KoviRpt pelbtn inventory_files

# As an installer would: until an inventory has been chosen, the settings name the default
# inventory beside the program, so that the first start opens it.
bin="$top/build/bin"
config="${XDG_CONFIG_HOME:-$HOME/.config}/Korvane Pro"
settings="$config/Korvane Pro.ini"
if [ -w "$bin" ] && ! grep -qs '^Database=' "$settings"; then
    echo "Naming the default inventory $bin/KoviPro.tov02a in $settings"
    mkdir -p "$config"
    quoted=$(printf '%s' "$bin/KoviPro.tov02a" | sed 's/\\/\\\\/g; s/"/\\"/g')
    printf '\n[Startup]\nDatabase="%s"\n' "$quoted" >>"$settings"
fi
echo "Starting KorvPro"
exec "$bin/KorvPro" "$@"
