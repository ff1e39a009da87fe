#!/usr/bin/env bash
# Builds the tool and searches the bundled demo installation
# (examples/installation), found as a user would find it: through the
# compiler's registry entry in a Wine prefix made for this checkout.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/demo-prefix.sh

ensure_packages "${PIC_BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

make_demo_prefix "$PWD/build/demo-prefix" "$PWD/examples/installation"
echo "Demo installation registered in the Wine prefix $WINEPREFIX"
echo
show() {
    echo "\$ pic-search $*"
    build/bin/pic-search "$@"
    echo
}
show --series 18 --maxram 1536 --usb 1
show --series 16 --maxram 256 --uart 1 --hpwm 2 --csv
show --series 10-12 --adc 4
