#!/bin/sh
# Set-up, build everything (the programs, the tests and the benchmarks), then run every test.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
echo "Running the tests"
cd "$top/build"
# CTEST_PARALLEL_LEVEL, when set, limits how many tests run at once.
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
