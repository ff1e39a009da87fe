#!/usr/bin/env bash
# Builds the tool and searches the bundled demo installation
# (examples/installation) from the command line.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh

ensure_packages "${PIC_BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

devices=examples/installation/includes/KDI
show() {
    echo "\$ pic-search $*"
    build/bin/pic-search --folder "$devices" "$@"
    echo
}
show --series 18 --maxram 1536 --usb 1
show --series 16 --maxram 256 --uart 1 --hpwm 2 --csv
show --series 10-12 --adc 4
