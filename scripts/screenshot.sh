#!/bin/sh
# scripts/screenshot.sh [OUTPUT]
# Makes docs/screenshot.png (or OUTPUT) again: the reader on a fresh copy of
# the sample book, in a real window under Xvfb with openbox, the first article
# shown (headers, bullets, links and the thumbnails of its pictures). Nothing
# of the user's own configuration is read or written: the reader runs with a
# home of its own in a temporary folder. ORVANTA_SCREENSHOT_DISPLAY chooses
# the X display (default :99); it must be free.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/docs/screenshot.png}
DPY=${ORVANTA_SCREENSHOT_DISPLAY:-:99}
WIDTH=960
HEIGHT=640

ORVANTA_EXTRA_PACKAGES="xvfb xauth openbox xdotool imagemagick" "$ROOT/scripts/setup.sh"

WORK=$(mktemp -d)
PIDS=""
cleanup() {
  for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

mkdir -p "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_RUNTIME_DIR="$WORK/runtime" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# The book as the build lays it out, under the same folder name (the title).
"$ROOT/build/bookgen/bookgen" sample "$WORK/sample-book" > /dev/null

Xvfb "$DPY" -screen 0 1280x800x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
PIDS="$PIDS $!"
export DISPLAY="$DPY"
tries=0
until xdotool getdisplaygeometry > /dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "Xvfb did not start on $DPY:" >&2; cat "$WORK/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
openbox > "$WORK/openbox.log" 2>&1 &
PIDS="$PIDS $!"
# openbox manages the screen once it owns the window manager selection.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "openbox did not start:" >&2; cat "$WORK/openbox.log" >&2; exit 1; }
  sleep 0.1
done

"$ROOT/build/sample-book/orvanta" "$WORK/sample-book" > "$WORK/reader.log" 2>&1 &
READER=$!
PIDS="$PIDS $READER"
# The main window: the splash has no frame and goes once the window shows.
WID=$(timeout 30 xdotool search --sync --onlyvisible --pid "$READER" --name 'Sample' | head -1) || {
  echo "The reader's window did not appear:" >&2; cat "$WORK/reader.log" >&2; exit 1; }
xdotool windowsize "$WID" "$WIDTH" "$HEIGHT"
xdotool windowmove "$WID" 0 0
# The client's place and size as X has them (xwininfo; xdotool adds the frame twice).
geometry() {
  xwininfo -id "$WID" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
tries=0
while set -- $(geometry); [ "$3" != "$WIDTH" ] || [ "$4" != "$HEIGHT" ]; do
  tries=$((tries + 1))
  [ $tries -lt 50 ] || { echo "The window did not take ${WIDTH}x$HEIGHT: $*" >&2; exit 1; }
  sleep 0.1
done
X=$1 Y=$2
# The article, its thumbnails and the new size painted.
sleep 2

# The window with its frame: the root cut to the frame's place and size.
set -- $(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
LEFT=${1:-0} RIGHT=${2:-0} TOP=${3:-0} BOTTOM=${4:-0}
mkdir -p "$(dirname "$OUT")"
import -window root -crop "$((WIDTH + LEFT + RIGHT))x$((HEIGHT + TOP + BOTTOM))+$((X - LEFT))+$((Y - TOP))" \
  +repage -strip "$WORK/shot.png"
# A palette of 256 colours keeps the file small; the text stays sharp.
convert "$WORK/shot.png" -dither None -colors 256 -define png:compression-level=9 \
  -define png:exclude-chunks=date,time "PNG8:$OUT"
echo "Wrote $OUT ($(stat -c %s "$OUT") bytes)"
