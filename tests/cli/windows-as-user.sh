#!/bin/sh
# The Windows pic-search under Wine, run as an unprivileged user: Wine run
# as root lists and reads every folder, so the system's refusals are only
# seen so. Usage: windows-as-user.sh PIC-SEARCH.EXE
set -eu
program=$1
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "needs root and setpriv to run as nobody"
    exit 77
fi

work=$(mktemp -d)
as_nobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$work/home" WINEPREFIX="$work/home/wine" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" DISPLAY= "$@"
}
trap 'as_nobody wineserver -k 2>/dev/null; chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/home" "$work/locked" "$work/devices"
cp "$program" "$work/pic-search.exe"
device='[INFOSTART]\r\nMAXRAM=1\r\nMAXCODE=1\r\nPORTS=1\r\nADC=1\r\nADRES=1\r\nEEPROM=1\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=1\r\n[INFOEND]\r\n'
for file in locked/P18F4550.KDI devices/A.KDI devices/B.KDI; do
    printf '%b' "$device" >"$work/$file"
done
chmod 000 "$work/locked" "$work/devices/B.KDI"
chmod 755 "$work/devices" "$work/pic-search.exe"
chown 65534:65534 "$work/home"

failures=0
# expect EXIT OUT ERR -- ARGUMENTS: a run as nobody in its own Wine prefix.
expect() {
    want_status=$1 want_out=$2 want_err=$3
    shift 4
    status=0
    as_nobody wine "$work/pic-search.exe" "$@" >"$work/out" 2>"$work/err" || status=$?
    # Wine's own notes as it makes the prefix come before the program's.
    grep -v '^wine: ' "$work/err" >"$work/err.program" || true
    out=$(cat "$work/out") err=$(cat "$work/err.program")
    if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ "$err" != "$want_err" ]; then
        printf 'FAIL: pic-search %s\n' "$*"
        printf '  exit %s, expected %s\n' "$status" "$want_status"
        printf '  out: %s\n  expected: %s\n' "$out" "$want_out"
        printf '  err: %s\n  expected: %s\n' "$err" "$want_err"
        failures=$((failures + 1))
    fi
}

folder() { printf 'Z:%s' "$(printf '%s' "$work/$1" | tr / '\\')"; }

expect 1 "" "pic-search: cannot list the device folder \"$(folder locked)\": Access denied" \
    -- --folder "$(folder locked)"
expect 1 "A.KDI" "Cannot open file \"$(folder devices)\\B.KDI\". Access denied." \
    -- --folder "$(folder devices)"

[ "$failures" -eq 0 ] && echo "both refusals as the system gives them"
exit "$failures"
