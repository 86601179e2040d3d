#!/bin/sh
# Runs one test program with a private HOME and XDG folders on the offscreen platform.
set -eu
run_dir=$(mktemp -d "${TMPDIR:-/tmp}/korv-test.XXXXXX")
trap 'rm -rf "$run_dir"' EXIT INT TERM
mkdir -p "$run_dir/home" "$run_dir/config" "$run_dir/data" "$run_dir/cache" "$run_dir/runtime"
chmod 700 "$run_dir/runtime"
export HOME="$run_dir/home"
export XDG_CONFIG_HOME="$run_dir/config"
export XDG_DATA_HOME="$run_dir/data"
export XDG_CACHE_HOME="$run_dir/cache"
export XDG_RUNTIME_DIR="$run_dir/runtime"
export KORV_TEST_DIR="$run_dir"
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8
"$@"
