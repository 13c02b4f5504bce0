#!/usr/bin/env bash
# Start-up to the main window on the default data set: the first start (which copies the data
# set) apart, then later starts, beside a bare Qt program with one frameless maximised window.
# Usage: bench/startup.sh [runs]   (builds build/bench, runs under Xvfb at 1280 x 1024 x 24)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIK_TESTS=OFF -DORVIK_BENCH=ON >/dev/null
cmake --build build/bench --target bench_startup >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
run() { xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bin/bench_startup "$@" 2>/dev/null | tail -1; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
echo "first start: $(run orvik)"
later=$(for i in $(seq "$runs"); do run orvik | awk '{print $(NF-1)}'; done | median)
bare=$(for i in $(seq "$runs"); do run bare | awk '{print $(NF-1)}'; done | median)
echo "later start (median of $runs): $later ms"
echo "bare Qt window (median of $runs): $bare ms"
awk -v a="$later" -v b="$bare" 'BEGIN {printf "ratio: %.2f\n", a / b}'
