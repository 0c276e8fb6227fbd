#!/bin/sh
# Installs what is missing, builds, and starts the reader on the sample book.
#   ./run.sh [BOOK]              in a window on this desktop's display
#   ./run.sh --vnc [BOOK]        with no display: on a virtual X server, served to
#                                a VNC viewer on 127.0.0.1 only (ORVANTA_VNC_PORT,
#                                default 5900)
#   ./run.sh --check BOOK ...    the book check; it needs no display
set -e
ROOT=$(cd "$(dirname "$0")" && pwd)

vnc_port=""
if [ "$1" = "--vnc" ]; then
  shift
  vnc_port=${ORVANTA_VNC_PORT:-5900}
fi

# The window needs somewhere to go: an X11 or Wayland display, or a platform
# chosen by QT_QPA_PLATFORM or -platform. Said before the build, in words.
needs_display=yes
for a in "$@"; do
  case "$a" in --check|-platform) needs_display="" ;; esac
done
if [ -n "$needs_display" ] && [ -z "$vnc_port" ] && [ -z "$DISPLAY" ] &&
   [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
  cat >&2 <<EOF
There is no display to show the reader's window on: neither DISPLAY (X11)
nor WAYLAND_DISPLAY (Wayland) is set, as on a server or over a plain ssh
connection. Start it one of these ways:

  under a virtual X server (for tests and screenshots, nobody sees it):
      Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 ./run.sh

  on a virtual X server served to a VNC viewer, on this machine only:
      ./run.sh --vnc
    then connect a VNC viewer to 127.0.0.1:5900 on this machine.

  or, on a desktop, from a terminal of that desktop (ssh -X brings its display).

Checking a book needs no display:  ./run.sh --check build/sample-book
EOF
  exit 1
fi

if [ -n "$vnc_port" ]; then export ORVANTA_EXTRA_PACKAGES="x11vnc"; fi
"$ROOT/scripts/setup.sh"

if [ -n "$vnc_port" ]; then
  # A virtual X server and x11vnc, which listens on the loopback interface only.
  if command -v ss > /dev/null && [ -n "$(ss -Hltn "sport = :$vnc_port")" ]; then
    echo "Port $vnc_port is taken; choose another: ORVANTA_VNC_PORT=5901 ./run.sh --vnc" >&2
    exit 1
  fi
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  vnc=""
  trap 'kill $xvfb $vnc 2> /dev/null' EXIT INT TERM
  i=0
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  x11vnc -display ":$n" -localhost -rfbport "$vnc_port" -nopw -forever -quiet > /dev/null 2>&1 &
  vnc=$!
  cat >&2 <<EOF
Serving the reader to VNC viewers on this machine only: connect one to
127.0.0.1:$vnc_port (for example: vncviewer 127.0.0.1::$vnc_port). From another
machine, through ssh: ssh -L $vnc_port:127.0.0.1:$vnc_port THIS-HOST, then connect
to 127.0.0.1:$vnc_port there. Ctrl+C here ends the reader.
EOF
  DISPLAY=":$n" "$ROOT/build/sample-book/orvanta" "$@"
  exit $?
fi
exec "$ROOT/build/sample-book/orvanta" "$@"
