#!/usr/bin/env bash
# Checks that each icon holds the images Windows picks from: 16, 24, 32 and
# 48 pixels, each as an 8-bit palette bitmap (256 colours) and as a 32-bit
# one, 64 pixels as a 32-bit bitmap, and 256 pixels as a PNG image (0 in the
# directory), for the taskbar and Explorer at high scales. It reads the ICO
# directory (ICONDIR, ICONDIRENTRY) and each bitmap's BITMAPINFOHEADER,
# which must agree; a PNG image counts only at 256 pixels. Given a
# program (.exe), it checks the program's MAINICON resource, as wrestool
# takes it out.
#   packaging/check-icon.sh ICO_OR_EXE...
set -euo pipefail

fail() {
    printf 'check-icon: %s\n' "$*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The little-endian unsigned integer of $2 bytes at offset $1 of $ico.
uint() { od -A n -t "u$2" --endian=little -j "$1" -N "$2" "$ico" | tr -d ' '; }

for file in "$@"; do
    ico=$file
    if [[ $file == *.exe ]]; then
        ico=$work/$(basename "$file" .exe).ico
        wrestool -x --type=14 --name=MAINICON -o "$ico" "$file" ||
            fail "$file: wrestool cannot read its resources"
        [ -s "$ico" ] || fail "$file: no icon MAINICON"
    fi
    length=$(stat -c %s "$ico")
    [ "$length" -ge 6 ] || fail "$file: too short for an icon directory"
    [[ $(uint 0 2) == 0 && $(uint 2 2) == 1 ]] || fail "$file: not an icon"
    count=$(uint 4 2)
    [ "$length" -ge $((6 + 16 * count)) ] || fail "$file: directory of $count images cut short"
    found=()
    for ((i = 0; i < count; i++)); do
        entry=$((6 + 16 * i))
        width=$(uint "$entry" 1)
        height=$(uint $((entry + 1)) 1)
        colours=$(uint $((entry + 2)) 1)
        bits=$(uint $((entry + 6)) 2)
        offset=$(uint $((entry + 12)) 4)
        [ $((offset + 40)) -le "$length" ] || fail "$file: image $((i + 1)) lies past the end"
        # 0x89 "PNG", read as a little-endian 32-bit number.
        if [ "$(uint "$offset" 4)" = 1196314761 ]; then
            found+=("${width}x${height}x$bits(PNG)")
            continue
        fi
        [ "$(uint "$offset" 4)" = 40 ] ||
            fail "$file: image $((i + 1)) has no BITMAPINFOHEADER"
        bmp_width=$(uint $((offset + 4)) 4)
        bmp_height=$(uint $((offset + 8)) 4)
        bmp_bits=$(uint $((offset + 14)) 2)
        bmp_colours=$(uint $((offset + 32)) 4)
        # A bitmap's height counts the image and its mask.
        [[ $bmp_width == "$width" && $bmp_height == $((2 * height)) && $bmp_bits == "$bits" ]] ||
            fail "$file: image $((i + 1)) is ${width}x${height} in $bits bits in the" \
                "directory but ${bmp_width}x$((bmp_height / 2)) in $bmp_bits bits itself"
        if [ "$bits" = 8 ]; then
            [[ $colours == 0 && $bmp_colours -le 256 ]] ||
                fail "$file: image $((i + 1)) has a palette of $bmp_colours colours" \
                    "($colours in the directory)"
        fi
        found+=("${width}x${height}x$bits")
    done
    for size in 16 24 32 48; do
        for bits in 8 32; do
            [[ " ${found[*]} " == *" ${size}x${size}x$bits "* ]] ||
                fail "$file: no ${size}x$size image in $bits bits (it has: ${found[*]})"
        done
    done
    [[ " ${found[*]} " == *" 64x64x32 "* ]] ||
        fail "$file: no 64x64 image in 32 bits (it has: ${found[*]})"
    [[ " ${found[*]} " == *" 0x0x32(PNG) "* ]] ||
        fail "$file: no 256x256 PNG image (it has: ${found[*]})"
    echo "check-icon: $file: ${found[*]}"
done
