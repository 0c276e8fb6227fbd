#!/bin/sh
# Installs what is missing, builds, and runs every test headless.
set -e
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/scripts/setup.sh"
cd "$ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 "$@"
