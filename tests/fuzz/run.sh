#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs every target (or those named) over its
# corpus, all at once, for a fixed time. Fails when any target finds a crash, leak, timeout or
# a broken check; what it found is kept in build/fuzz/artifacts/.
#   tests/fuzz/run.sh                      30 seconds each, one process per target (CI)
#   tests/fuzz/run.sh --time 600 --jobs 8  the long run: 10 minutes, 8 processes per target
set -euo pipefail
cd "$(dirname "$0")/../.."

TIME=30
JOBS=1
TARGETS=()
while (($#)); do
  case "$1" in
    --time) TIME="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done

tools/deps.sh --tests
if [ ! -f build/fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_FUZZ=ON -DORVIK_TESTS=OFF
fi
cmake --build build/fuzz -j"${ORVIK_BUILD_JOBS:-8}" --target fuzz

B=build/fuzz
if ((${#TARGETS[@]} == 0)); then
  for f in "$B"/bin/fuzz_*; do
    name=$(basename "$f")
    [ "$name" = fuzz_seeds ] || TARGETS+=("$name")
  done
fi

pids=()
for t in "${TARGETS[@]}"; do
  # The working corpus grows over runs; the seeds stay as the build made them. With several
  # jobs libFuzzer writes one log per job into the target's log folder.
  mkdir -p "$B/work/$t" "$B/artifacts/$t" "$B/corpus/$t"
  rm -rf "$B/logs/$t"
  mkdir -p "$B/logs/$t"
  (
    cd "$B/logs/$t"
    exec ../../bin/"$t" ../../work/"$t" ../../corpus/"$t" -max_total_time="$TIME" -timeout=10 \
      -rss_limit_mb=2560 -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix=../../artifacts/"$t"/ \
      -jobs="$JOBS" -workers="$JOBS" >run.log 2>&1
  ) &
  pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
  t=${TARGETS[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  # The jobs' logs, when there are any: run.log repeats each of them once its job has ended.
  logs=("$B/logs/$t"/fuzz-*.log)
  [ -e "${logs[0]}" ] || logs=("$B/logs/$t/run.log")
  runs=$(cat "${logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
  cov=$(cat "${logs[@]}" | grep -o 'cov: [0-9]*' | awk '$2 > m {m = $2} END {print m + 0}')
  echo "$t: $status, $runs runs, $cov coverage points"
  [ "$status" = ok ] || tail -n 30 "$B/logs/$t"/*.log
done
exit $failed
