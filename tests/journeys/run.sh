#!/usr/bin/env bash
# The journeys: builds the optimised program with the journeys, installs it into a temporary
# prefix and runs journeys_test under a virtual X server. Artifacts (screenshots, the program's
# output, timings.txt) land in build/journeys/.
#   tests/journeys/run.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh --tests
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIK_TESTS=OFF -DORVIK_JOURNEYS=ON >/dev/null
cmake --build build/release -j"${JOBS:-$(nproc)}"
prefix=$(mktemp -d /tmp/orvik-journey-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/release --prefix "$prefix" >/dev/null
artifacts=$PWD/build/journeys
rm -rf "$artifacts"
mkdir -p "$artifacts"
filter=${1:-*}
status=0
ORVIK_JOURNEY_PREFIX=$prefix ORVIK_JOURNEY_ARTIFACTS=$artifacts \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/release/bin/journeys_test --gtest_filter="$filter" || status=$?
[ -f "$artifacts/timings.txt" ] && cat "$artifacts/timings.txt"
exit $status
