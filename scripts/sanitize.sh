#!/bin/bash
# scripts/sanitize.sh [BOOKS]
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ beside the normal build, runs the test suite there, then
# opens BOOKS (default 1000) mutated books, showing every article, following
# every link and opening every index row (memory errors and undefined
# behaviour; leaks are checked in the suite), and checks as many with the book
# checker against the reader (tst_checkagreement). Leaks inside GStreamer's own
# setup are suppressed by scripts/lsan-gstreamer.supp; nothing of ours is.
# For a shorter run on a busy machine, ORVANTA_SANITIZE_TARGETS names the
# targets to build and ORVANTA_SANITIZE_TESTS the tests to run (a ctest -R
# pattern); the mutated books run whenever tst_mutatedbooks is built.
set -euo pipefail
BOOKS=${1:-1000}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TREE=${ORVANTA_ASAN_TREE:-$ROOT/build-asan}
JOBS=${ORVANTA_JOBS:-2}

FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
mkdir -p "$TREE"
cmake -S "$ROOT" -B "$TREE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_HARDENING=OFF \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  > "$TREE/configure.log" 2>&1 || { cat "$TREE/configure.log"; exit 2; }
TARGETS=()
for t in ${ORVANTA_SANITIZE_TARGETS:-}; do TARGETS+=(--target "$t"); done
cmake --build "$TREE" -j "$JOBS" "${TARGETS[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan-gstreamer.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
run_tests() { (cd "$TREE" && ctest -j "$JOBS" --output-on-failure "$@") || status=1; }
# The media tests leave GStreamer's threads holding windows at the process end.
# Those leaks are told apart from ours by the GStreamer and GLib frames of
# their allocation stacks, which only the slow unwinder records whole. With
# it, LeakSanitizer's own tracer once in a while dies stopping those threads
# (a fatal error of the tool after every test passed): such a run goes again.
MEDIA='tst_players|tst_mediaflow'
export ORVANTA_AGREEMENT_BOOKS=${ORVANTA_AGREEMENT_BOOKS:-$BOOKS}
run_tests -R "${ORVANTA_SANITIZE_TESTS:-.}" -E "tst_mutatedbooks|$MEDIA"
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" run_tests -R "$MEDIA" --repeat until-pass:2
if [ -x "$TREE/tests/robust/tst_mutatedbooks" ]; then
  echo "Mutated books: $BOOKS"
  # The whole walk is one test function: a minute per book, not the test
  # library's default of five minutes in all. The walk looks for memory errors
  # and undefined behaviour; leaks are the suite's to find, with the media
  # tests' whole stacks: the walk's many video windows end held by GStreamer,
  # and the fast unwinder records too little of them to tell them from ours.
  (cd "$TREE" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" QT_QPA_PLATFORM=offscreen \
    ORVANTA_MUTATED_BOOKS="$BOOKS" QTEST_FUNCTION_TIMEOUT=$((BOOKS * 60000)) \
    ./tests/robust/tst_mutatedbooks -maxwarnings 0) || status=1
fi
exit $status
