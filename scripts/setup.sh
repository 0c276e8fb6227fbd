#!/bin/sh
# Installs what is missing on a Debian 12 machine, then configures and builds.
# Sourced by run.sh and test.sh; a second run skips what is already done.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-translations-l10n \
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav \
fonts-dejavu-core fonts-liberation poppler-utils unrtf xvfb xauth \
desktop-file-utils appstream pkg-config libzip-dev epubcheck \
libzim-dev zim-tools kiwix-tools chromium libgstreamer1.0-dev locales"

# A script that needs more (the screenshot's window manager, run.sh --vnc's
# VNC server) names it in ORVANTA_EXTRA_PACKAGES.
missing=""
for p in $PACKAGES ${ORVANTA_EXTRA_PACKAGES:-}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# The search benches compare with grep in a locale that folds Cyrillic.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.cp1251$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO localedef -i ru_RU -f CP1251 ru_RU.CP1251 || echo "ru_RU.CP1251 not made: the benches' grep will not fold Cyrillic"
fi

cd "$ROOT"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_WERROR=ON
fi
cmake --build build --parallel "$(nproc)"
