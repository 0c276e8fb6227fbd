#!/bin/sh
# Installs what is missing, builds, and starts the reader on the sample book.
set -e
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/scripts/setup.sh"
exec "$ROOT/build/sample-book/orvanta" "$@"
