#!/usr/bin/env bash
# Builds the tool and starts its window on the bundled demo installation
# (examples/installation), found as a user would find it: through the
# compiler's registry entry in a Wine prefix made for this checkout.
# Without a display, the window runs on a virtual X display, and a
# screenshot of it is saved to build/demo.png.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/demo-prefix.sh

packages=("${PIC_BUILD_PACKAGES[@]}")
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && packages+=(xvfb)
ensure_packages "${packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

make_demo_prefix "$PWD/build/demo-prefix" "$PWD/examples/installation"
echo "Demo installation registered in the Wine prefix $WINEPREFIX"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/pic-search-tool
fi

# No display: a virtual one just large enough for the window.
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 300x440x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${window:-}" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

build/bin/pic-search-tool 2>/dev/null &
window=$!
sleep 2
build/bin/screenshot build/demo.png 2>/dev/null
kill "$window"
echo "No display here: the window ran on a virtual display; its picture is build/demo.png"
echo
echo "The same search from the command line:"
echo "\$ pic-search --series 18 --maxram 1536 --usb 1"
build/bin/pic-search --series 18 --maxram 1536 --usb 1
