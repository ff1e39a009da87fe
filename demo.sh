#!/usr/bin/env bash
# Builds the tool and starts its window on the bundled demo installation
# (examples/installation), found as a user would find it: through the
# compiler's registry entry in a Wine prefix made for this checkout.
# Without a display, the window runs on a virtual X display, and a
# screenshot of it is saved to build/demo.png.
#   ./demo.sh             the Linux window (Qt)
#   ./demo.sh --windows   the Windows window (Win32) under Wine; headless, its
#                         picture is build-windows/demo.png
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/demo-prefix.sh
source scripts/windows-build.sh
source scripts/native-build.sh

if [ "${1:-}" = --windows ]; then
    ensure_packages "${PIC_BUILD_PACKAGES[@]}" "${PIC_WINDOWS_PACKAGES[@]}"
    # The native build gives the screenshot tool.
    configure_native_build >/dev/null
    cmake --build build --target screenshot >/dev/null
    headless=
    if [ -z "${DISPLAY:-}" ]; then
        headless=yes
        start_virtual_display 300x440 bare
    fi
    start_wine_prefix "$PWD/build-windows/demo-prefix"
    build_windows >/dev/null
    installation=$(winepath -w "$PWD/examples/installation" 2>/dev/null)
    wine reg add 'HKCU\Software\Farlowe\KestrelIDE\Compiler' /v Path /d "$installation" /f \
        >/dev/null 2>&1
    echo "Demo installation $installation registered in the Wine prefix $WINEPREFIX"
    if [ -z "$headless" ]; then
        exec wine build-windows/bin/pic-search-tool.exe
    fi
    # A Wine desktop of the window's size: Wine draws the title bar itself.
    wine explorer /desktop=demo,300x440 build-windows/bin/pic-search-tool.exe 2>/dev/null &
    sleep 4
    build/bin/screenshot build-windows/demo.png 2>/dev/null
    echo "No display here: the window ran on a virtual display; its picture is build-windows/demo.png"
    exit 0
fi

packages=("${PIC_BUILD_PACKAGES[@]}")
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && packages+=(xvfb)
ensure_packages "${packages[@]}"
configure_native_build >/dev/null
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
