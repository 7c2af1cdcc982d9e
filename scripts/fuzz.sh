#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz and
# runs every target at once for the given number of seconds (default 30).
#   scripts/fuzz.sh [seconds] [target...]      e.g. scripts/fuzz.sh 600 fuzz_wav
# Prints one line per target and exits nonzero when any target found a fault
# or did not run; the failing input is kept in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
build=$PWD/build-fuzz
corpus_root=$PWD/tests/fuzz/corpus

CC=clang CXX=clang++ cmake -S . -B "$build" -DVINDREL_FUZZ=ON -DVINDREL_SANITIZE=ON \
  -DVINDREL_TESTS=OFF -DVINDREL_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

# Each target grows its corpus in build-fuzz/corpus/<target>, starting from
# the committed seeds, so the committed corpus stays small while later runs
# go on from what earlier ones found.
logs=$(mktemp -d "${TMPDIR:-/tmp}/vindrel-fuzz-XXXXXX")
trap 'rm -rf "$logs"' EXIT

declare -A pids
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/findings/$target"
  cp -r "$corpus_root/$name/." "$corpus/" 2>/dev/null || true
  dict=()
  [ -f "$PWD/tests/fuzz/$name.dict" ] && dict=(-dict="$PWD/tests/fuzz/$name.dict")
  # A hang of more than 10 s on one input, or more than 2 GB, is a finding too.
  # libsquish decodes DXT blocks on OpenMP threads, which only slow a fuzzer
  # that runs beside others. The game's own lines on stderr (config.ini's
  # mistakes, one an input) are dropped; libFuzzer's and the sanitizers'
  # reports still reach the log.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy OMP_NUM_THREADS=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    "$build/tests/fuzz/$target" "$corpus" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=2 \
    -artifact_prefix="$build/findings/$target/" >"$logs/$target.log" 2>&1 &
  pids[$target]=$!
done

status=0
for target in "${targets[@]}"; do
  rc=0
  wait "${pids[$target]}" || rc=$?
  log="$logs/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  if [ "$rc" -eq 0 ]; then
    echo "$target: ok, ${runs:-0} runs in ${seconds} s"
  else
    status=1
    artifact=$(grep -o "Test unit written to [^ ]*" "$log" | tail -1 | cut -d' ' -f5 || true)
    cause=$(grep -m1 -E "ERROR: |runtime error|deadly signal|ALARM|out-of-memory" "$log" || true)
    echo "$target: FAULT after ${runs:-?} runs: ${cause:-exit code $rc}; input: ${artifact:-none}"
    cp "$log" "$build/findings/$target/last.log"
  fi
done
exit $status
