# Sourced by the top-level scripts: the Windows cross build (mingw-w64) and
# the throwaway Wine prefix its programs run in, build-windows/wineprefix.
PIC_WINDOWS_PACKAGES=(cmake ninja-build googletest nlohmann-json3-dev g++-mingw-w64-x86-64 wine
    wine64 xvfb xauth librsvg2-bin icoutils)

# Points WINEPREFIX at the build's prefix, makes it on first use and starts a
# persistent server for it; the server is stopped when the calling shell exits.
start_wine_prefix() {
    mkdir -p build-windows
    export WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all
    # Nothing written outside the prefix: no Mono or Gecko, no menu entries.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init </dev/null >/dev/null 2>&1
        wineserver -w
    fi
    # A persistent server, its helpers kept off CTest's output pipe.
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
}

# Configures and builds build-windows/ (programs and tests).
build_windows() {
    cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DPIC_BUILD_UI=OFF -DPIC_BUILD_BENCH=OFF
    cmake --build build-windows
}
