# Sourced by ./demo.sh and ./test.sh: the one native build folder, build/,
# configured alike by both (warnings as errors, as in every build of the
# project's own), so that either run after the other builds only what
# changed. Further arguments go to CMake.
configure_native_build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIC_WARNINGS_AS_ERRORS=ON "$@"
}
