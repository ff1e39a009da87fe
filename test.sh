#!/usr/bin/env bash
# Builds the project and runs every test.
#   ./test.sh             the suite, in build/
#   ./test.sh --sanitize  the suite again under AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh

build=build
cmake_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
    "") ;;
    --sanitize)
        build=build-sanitize
        cmake_options=(-DCMAKE_BUILD_TYPE=Debug -DPIC_SANITIZE=ON)
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

ensure_packages "${PIC_BUILD_PACKAGES[@]}"
cmake -S . -B "$build" -G Ninja "${cmake_options[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure
