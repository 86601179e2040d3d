#!/bin/sh
# Installs the Debian packages the build needs, only those still missing, configures build/,
# then builds the targets named as arguments (everything when none is named).
set -eu
# qt6-gtk-platformtheme: the file dialogs are tested under GTK's theme too, as GNOME and XFCE
# run them. fonts-dejavu-core: the Hebrew and Arabic letters the report tests print.
packages="build-essential cmake ninja-build qt6-base-dev libsqlcipher-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-liberation fonts-dejavu-core xvfb sqlcipher poppler-utils qt6-gtk-platformtheme"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq $missing
fi
top=$(cd "$(dirname "$0")/.." && pwd)
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's jobs on a shared or small machine.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# A CI run (CI set, as CI services do) fails on any warning, and leaves out debug information,
# which nobody reads there and which costs a good part of the build (the code is the same).
werror=OFF
flags="-O2 -g -DNDEBUG"
if [ -n "${CI:-}" ]; then
    werror=ON
    flags="-O2 -DNDEBUG"
fi
echo "Configuring build/"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_WERROR="$werror" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    >/dev/null
if [ $# -eq 0 ]; then
    echo "Building everything: the programs, the tests and the benchmarks"
    cmake --build "$top/build" -j "$jobs"
else
    echo "Building $*"
    cmake --build "$top/build" -j "$jobs" --target "$@"
fi
