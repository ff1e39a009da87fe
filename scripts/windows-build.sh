# Sourced by the top-level scripts: the Windows cross build (mingw-w64) and
# the throwaway Wine prefix its programs run in, build-windows/wineprefix.
PIC_WINDOWS_PACKAGES=(cmake ninja-build googletest nlohmann-json3-dev g++-mingw-w64-x86-64 wine
    wine64 fonts-wine xvfb xauth openbox librsvg2-bin netpbm icoutils)

# Stops what the functions below started, when the calling shell exits.
pic_windows_cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    if [ -n "${PIC_WM_PID:-}" ]; then kill "$PIC_WM_PID" 2>/dev/null || true; fi
    if [ -n "${PIC_XVFB_PID:-}" ]; then kill "$PIC_XVFB_PID" 2>/dev/null || true; fi
}

# A virtual X display for the Win32 window (of the given size, 1024x768 unless
# given), with a window manager (openbox) unless "bare" follows: without one,
# Wine waits up to 2 s for each window to be mapped and unmapped.
start_virtual_display() {
    local size=${1:-1024x768} display=99
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    PIC_XVFB_PID=$!
    trap pic_windows_cleanup EXIT
    export DISPLAY=":$display"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    if [ "${2:-}" != bare ]; then
        openbox >/dev/null 2>&1 &
        PIC_WM_PID=$!
    fi
}

# Points WINEPREFIX at a prefix (the build's throwaway one unless given),
# makes it on first use and starts a persistent server for it; the server is
# stopped when the calling shell exits.
start_wine_prefix() {
    mkdir -p build-windows
    export WINEPREFIX="${1:-$PWD/build-windows/wineprefix}" WINEDEBUG=-all
    # Nothing written outside the prefix: no Mono or Gecko, no menu entries.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    trap pic_windows_cleanup EXIT
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init </dev/null >/dev/null 2>&1
        wineserver -w
    fi
    # Wine's own Tahoma, Marlett and the rest (Debian's fonts-wine), where
    # Wine looks for a Windows installation's fonts.
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # A persistent server, its helpers kept off CTest's output pipe.
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
}

# Configures and builds build-windows/ (programs and tests).
build_windows() {
    cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DPIC_BUILD_BENCH=ON -DPIC_WARNINGS_AS_ERRORS=ON
    cmake --build build-windows
}
