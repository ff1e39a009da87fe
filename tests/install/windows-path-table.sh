#!/bin/sh
# One table of the compiler's registry Path, run on either build: the Linux
# pic-search in a prefix this script lays out as Wine does, or the Windows
# pic-search.exe under Wine in a prefix of the script's own. Each row says
# which devices are listed, so both programs must read a Windows path alike.
# Usage: windows-path-table.sh PIC-SEARCH[.EXE]
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
prefix=$work/prefix
case "$program" in
*.exe) windows=yes ;;
*) windows= ;;
esac

export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    if [ -n "$windows" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$windows" ]; then
    wineboot --init </dev/null >"$work/wineboot.log" 2>&1 ||
        { echo "FAIL: wineboot"; cat "$work/wineboot.log"; exit 1; }
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1 || true
else
    mkdir -p "$prefix/dosdevices" "$prefix/drive_c"
    ln -s ../drive_c "$prefix/dosdevices/c:"
    ln -s / "$prefix/dosdevices/z:"
fi

device='[INFOSTART]\r\nMAXRAM=1\r\nMAXCODE=1\r\nPORTS=1\r\nADC=1\r\nADRES=1\r\nEEPROM=1\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=1\r\n[INFOEND]\r\n'
install() {
    mkdir -p "$1/includes/KDI"
    printf '%b' "$device" >"$1/includes/KDI/$2"
}
# C:\Orbis, the installation; D:, another drive with its own; C:\Lnk, a link
# to a folder of D: (so "C:\Lnk\.." is D:\ on the disk); a file server's
# share as Wine reaches it.
install "$prefix/drive_c/Orbis" P18A.KDI
install "$work/other-drive/Orbis" P18Q.KDI
mkdir "$work/other-drive/sub"
ln -s "$work/other-drive/sub" "$prefix/drive_c/Lnk"
ln -s "$work/other-drive" "$prefix/dosdevices/d:"
install "$work/server-share/Orbis" P18N.KDI
mkdir -p "$prefix/dosdevices/unc/server"
ln -s "$work/server-share" "$prefix/dosdevices/unc/server/share"

# The value as a registry file writes it: "\" and '"' escaped.
escaped() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }

set_path() {
    if [ -n "$windows" ]; then
        printf 'Windows Registry Editor Version 5.00\r\n\r\n%s\r\n"Path"="%s"\r\n' \
            '[HKEY_CURRENT_USER\Software\Farlowe\KestrelIDE\Compiler]' \
            "$(escaped "$1")" >"$work/path.reg"
        # Tried again where a busy machine makes it fail, its words kept.
        tries=0
        until wine reg import "$(winepath -w "$work/path.reg")" >"$work/reg.log" 2>&1; do
            tries=$((tries + 1))
            if [ "$tries" -ge 3 ]; then
                echo "FAIL: reg import of Path \"$1\""
                cat "$work/reg.log"
                exit 1
            fi
        done
    else
        printf 'WINE REGISTRY Version 2\n%s 1\n"Path"="%s"\n' \
            '[Software\\Farlowe\\KestrelIDE\\Compiler]' "$(escaped "$1")" >"$prefix/user.reg"
    fi
}

failures=0
rows=0
# row PATH STATUS LISTED: the search with the compiler's Path set to PATH.
row() {
    set_path "$1"
    status=0
    if [ -n "$windows" ]; then
        (cd "$work" && wine "$program") >"$work/out" 2>"$work/err" || status=$?
    else
        (cd "$work" && "$program") >"$work/out" 2>"$work/err" || status=$?
    fi
    out=$(tr -d '\r' <"$work/out")
    rows=$((rows + 1))
    if [ "$status" != "$2" ] || [ "$out" != "$3" ] || { [ "$2" = 0 ] && [ -s "$work/err" ]; }; then
        printf 'FAIL: Path "%s"\n  exit %s, expected %s\n  out: %s\n  expected: %s\n' \
            "$1" "$status" "$2" "$out" "$3"
        sed 's/^/  err: /' "$work/err"
        failures=$((failures + 1))
    fi
}

row 'C:\Orbis' 0 P18A.KDI
row 'C:\Missing\..\Orbis' 0 P18A.KDI
row 'C:\Lnk\..\Orbis' 0 P18A.KDI
row 'C:\..\..\Orbis' 0 P18A.KDI
row 'C:\Orbis.' 0 P18A.KDI
row 'C:\Orbis..' 1 ''
row 'C:\Orbis ' 1 ''
row 'C:\...\Orbis' 1 ''
row 'C:Orbis' 0 P18A.KDI
row 'c:\ORBIS\.\' 0 P18A.KDI
row 'C:/Orbis//' 0 P18A.KDI
row 'D:\Orbis' 0 P18Q.KDI
row 'D:\sub\..\Orbis' 0 P18Q.KDI
row '\\server\share\Orbis' 0 P18N.KDI
row '//SERVER/Share/Orbis' 0 P18N.KDI
row '\\server\share\..\Orbis' 0 P18N.KDI
row '\\?\C:\Orbis' 0 P18A.KDI
row '\\?\UNC\server\share\Orbis' 0 P18N.KDI
row '\\?\C:\Missing\..\Orbis' 1 ''
row '\\?\C:\Orbis.' 1 ''
row '\\.\C:\Missing\..\Orbis' 0 P18A.KDI

echo "$((rows - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
