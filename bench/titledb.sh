#!/usr/bin/env bash
# Start-up to the main window with a title database of 200 two-page projects beside one with an
# empty title database, on the default data set after its first start. Start-up reads only the
# list, so the difference should stay within 0.2 s.
# Usage: bench/titledb.sh [runs]   (builds build/bench, runs under Xvfb at 1280 x 1024 x 24)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIK_TESTS=OFF -DORVIK_BENCH=ON >/dev/null
cmake --build build/bench --target bench_startup dataset >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
run() { xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bin/bench_startup "$@" 2>/dev/null | tail -1; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
echo "first start: $(run orvik)"
types=$(find "$XDG_DATA_HOME/Ostravel" -maxdepth 3 -type d -name Types | head -1)
[ -n "$types" ] || { echo "the first start left no data set"; exit 1; }
data=$(dirname "$types")
mkdir -p "$home/projects"
time_with() {
  build/bench/bin/bench_startup projects "$home/projects" "$1" "$data/prjmgr.dat"
  for i in $(seq "$runs"); do run orvik | awk '{print $(NF-1)}'; done | median
}
empty=$(time_with 0)
full=$(time_with 200)
echo "empty title database (median of $runs): $empty ms"
echo "200 two-page projects (median of $runs): $full ms"
awk -v a="$full" -v b="$empty" 'BEGIN {printf "difference: %.1f ms\n", a - b}'
