#!/bin/sh
# Set-up, build, then start KorvPro on the default inventory.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
exec "$top/build/bin/KorvPro" "$@"
