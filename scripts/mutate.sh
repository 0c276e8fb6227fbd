#!/bin/sh
# Mutation run: applies each one-line change of scripts/mutations.txt in turn,
# builds, runs the test suite, and lists the changes that no test noticed
# ("survived"). The source is restored after each change, and on Ctrl+C.
#   scripts/mutate.sh                 # every change, whole suite
#   scripts/mutate.sh M3 M11          # only these changes
#   TESTS=tst_mainwindow scripts/mutate.sh M3   # only the tests matching a regex
# BUILD (default: build) is an already configured build folder.
# Exit status: 0 when every change was killed, 1 otherwise.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
LIST=$ROOT/scripts/mutations.txt
TESTS=${TESTS:-}
JOBS=$(nproc)

[ -f "$BUILD/build.ninja" ] || { echo "No configured build in $BUILD (run ./test.sh first)." >&2; exit 2; }

# The entries as "ID<TAB>file<TAB>line number of its header" for the wanted IDs.
entries=$(awk -v want=" $* " '
  /^== / { id = $2; getline file; if (want == "  " || index(want, " " id " ")) print id "\t" file "\t" NR }
' "$LIST")

saved=""
restore() { [ -n "$saved" ] && cp "$saved" "$ROOT/$current" && rm -f "$saved"; saved=""; }
trap 'restore; exit 130' INT TERM

survived=""
killed=0
broken=""
while IFS="$(printf '\t')" read -r id current at; do
  [ -n "$id" ] || continue
  saved=$(mktemp)
  cp "$ROOT/$current" "$saved"
  # Replaces the "-" line by the "+" line; exactly one match or nothing.
  if ! perl -e '
      my ($list, $at, $file) = @ARGV;
      open my $l, "<:raw", $list or die; my @l = <$l>; close $l;
      my ($from, $to) = ($l[$at], $l[$at + 1]); # $at: the file line, counted from 1
      $from =~ s/^-//; $to =~ s/^\+//;
      open my $f, "<:raw", $file or die; local $/; my $text = <$f>; close $f;
      my $n = () = $text =~ /^\Q$from\E/mg;
      exit 3 if $n != 1;
      $text =~ s/^\Q$from\E/$to/m;
      open $f, ">:raw", $file or die; print $f $text; close $f;
    ' "$LIST" "$at" "$ROOT/$current"; then
    echo "$id: the line is not in $current once; the list needs updating"
    broken="$broken $id"
    restore
    continue
  fi
  if ! cmake --build "$BUILD" --parallel "$JOBS" >/dev/null 2>&1; then
    echo "$id: killed (does not build)"
    killed=$((killed + 1))
  elif (cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest -j"$JOBS" --timeout 300 --stop-on-failure \
          ${TESTS:+-R "$TESTS"} >/dev/null 2>&1); then
    echo "$id: SURVIVED"
    survived="$survived $id"
  else
    echo "$id: killed"
    killed=$((killed + 1))
  fi
  restore
done <<LIST_END
$entries
LIST_END

cmake --build "$BUILD" --parallel "$JOBS" >/dev/null 2>&1
echo "Killed: $killed. Survived:${survived:- none}.${broken:+ Not applied:$broken.}"
[ -z "$survived" ] && [ -z "$broken" ]
