#!/usr/bin/env bash
# Fails when a file of core/ includes a room on its own floor or above it:
# each room builds only on the floors below (text; files and criteria;
# block; search), so that a room can be read, and tested, without those
# above it.
set -euo pipefail
cd "$(dirname "$0")/.."

floor() {
    case "$1" in
        text) echo 0 ;;
        files | criteria) echo 1 ;;
        block) echo 2 ;;
        search) echo 3 ;;
        *) echo "check-core-rooms: core/$1/ is no room of the floors above" >&2; exit 1 ;;
    esac
}

climbing=0
while IFS= read -r -d '' file; do
    room=${file#core/}
    room=${room%%/*}
    own=$(floor "$room")
    while IFS=: read -r line target; do
        [[ "$target" == "$room" ]] && continue
        if (($(floor "$target") >= own)); then
            echo "$file:$line: core/$room/ includes core/$target/, on its own floor or above" >&2
            climbing=1
        fi
    done < <(grep -no '^#include "core/[a-z]*/' "$file" | sed 's|^\([0-9]*\):#include "core/\([a-z]*\)/|\1:\2|' || true)
done < <(git ls-files -z 'core/*/*.cpp' 'core/*/*.h')
((climbing == 0)) || exit 1
echo "core rooms: no include climbs to a room on its own floor or above"
