#!/usr/bin/env bash
# Builds the Debian package as Debian builds one: dpkg-buildflags' hardened
# flags, no tests, the archives' times the commit's (SOURCE_DATE_EPOCH, as
# Debian's reproducible builds ask), so that two builds of one commit give
# the same bytes. The package lands in FOLDER/packages/.
#   packaging/build-deb.sh [FOLDER]   (build-package unless given)
# Further arguments go to CMake's configure step (./test.sh --package adds
# -DPIC_WARNINGS_AS_ERRORS=ON, which changes no byte of the package).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-package}
shift || true
case "$folder" in
/*) mapped=$folder ;;
*) mapped=$PWD/$folder ;;
esac
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# The build folder is mapped as dpkg maps the sources', so that its name, in
# the debug information the build ID is made from, does not change the
# programs.
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DPIC_BUILD_TESTS=OFF -DPIC_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$mapped=." \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" "$@"
cmake --build "$folder"
(cd "$folder" && cpack -G DEB)
