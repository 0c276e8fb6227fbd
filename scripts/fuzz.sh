#!/bin/bash
# scripts/fuzz.sh [SECONDS]
# Builds the fuzz harnesses with clang, libFuzzer, ASan and UBSan in
# build-fuzz/ beside the normal build, then runs every harness for SECONDS
# (default 60) from its seeds in fuzz/corpus/<name>. An input that crashes or
# breaks a property is written to fuzz/regressions/<name>/: commit it, and the
# normal test suite replays it from then on. New coverage found goes to
# build-fuzz/corpus/<name> only (copy inputs worth keeping into fuzz/corpus).
# Exit status 1 when any harness found something.
set -euo pipefail
SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TREE=${ORVANTA_FUZZ_TREE:-$ROOT/build-fuzz}
CXX=${ORVANTA_FUZZ_CXX:-clang++-14}

FLAGS="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link"
FLAGS="$FLAGS -fno-sanitize-recover=undefined -fno-sanitize=vptr,function"
mkdir -p "$TREE"
cmake -S "$ROOT" -B "$TREE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_HARDENING=OFF \
  -DCMAKE_CXX_COMPILER="$CXX" -DORVANTA_FUZZ=ON -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  > "$TREE/configure.log" 2>&1 || { cat "$TREE/configure.log"; exit 2; }
cmake --build "$TREE" --target fuzzers

HARNESSES=$(sed -n 's/^set(ORVANTA_FUZZ_HARNESSES \(.*\))$/\1/p' "$ROOT/fuzz/CMakeLists.txt")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
printf '%-12s %10s  %s\n' harness runs result
for h in $HARNESSES; do
  work="$TREE/corpus/$h"
  log="$TREE/fuzz-$h.log"
  mkdir -p "$work" "$ROOT/fuzz/regressions/$h"
  result=clean
  if ! (cd "$TREE" && "$TREE/fuzz/fuzz_$h" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -timeout=30 -rss_limit_mb=4096 -artifact_prefix="$ROOT/fuzz/regressions/$h/" \
        "$work" "$ROOT/fuzz/corpus/$h") > "$log" 2>&1; then
    result="FOUND (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -1)
  printf '%-12s %10s  %s\n' "$h" "${runs:-?}" "$result"
done
exit $status
