#!/usr/bin/env bash
# The search against grep -rl on a slow disk, cold: an ext4 image on a loop
# device whose reads a blkio cgroup throttles to 400 a second, 6,000 files of
# 2-13 KB, each with its block past its first 4 KiB. Each command is run in
# turn, the page cache dropped before each run; the ratio is taken pair by
# pair.
#   bench/slow-disk-bench.sh [PAIRS]   (as root; default 3 pairs)
# Needs root (a loop device, a mount, a cgroup); says so and ends otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-3}
program=$PWD/build/bin/pic-search
iops=400

if [ "$(id -u)" != 0 ]; then
    echo "slow-disk bench: skipped, it needs root (a loop device, a mount and a blkio cgroup)"
    exit 0
fi
[ -x "$program" ] || { echo "slow-disk bench: build $program first" >&2; exit 1; }

work=$(mktemp -d)
loop=
cgroup=
blkio=
cleanup() {
    umount "$work/disk" 2>/dev/null || true
    if [ -n "$loop" ]; then losetup -d "$loop" 2>/dev/null || true; fi
    if [ -n "$cgroup" ]; then rmdir "$cgroup" 2>/dev/null || true; fi
    if [ -n "$blkio" ]; then umount "$blkio" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The blkio controller: cgroup v2's io.max where it is there, else v1's throttle.
if [ -e /sys/fs/cgroup/cgroup.controllers ] && grep -qw io /sys/fs/cgroup/cgroup.controllers; then
    echo "+io" >/sys/fs/cgroup/cgroup.subtree_control 2>/dev/null || true
    cgroup=/sys/fs/cgroup/pic-slow-disk
    limit() { echo "$1 riops=$iops" >"$cgroup/io.max"; }
    procs=cgroup.procs
else
    blkio=$work/blkio
    mkdir -p "$blkio"
    if ! mount -t cgroup -o blkio none "$blkio" 2>/dev/null; then
        echo "slow-disk bench: skipped, no blkio or io cgroup controller here"
        blkio=
        exit 0
    fi
    cgroup=$blkio/pic-slow-disk
    limit() { echo "$1 $iops" >"$cgroup/blkio.throttle.read_iops_device"; }
    procs=tasks
fi
mkdir -p "$cgroup"

truncate -s 256M "$work/disk.img"
mkfs.ext4 -q -F "$work/disk.img"
loop=$(losetup --find --show "$work/disk.img")
mkdir -p "$work/disk"
mount "$loop" "$work/disk"
folder=$work/disk/KDI
mkdir -p "$folder"
# Comment lines to past 4 KiB, then the block, then register lines to 2-13 KB.
awk -v folder="$folder" 'BEGIN {
    srand(6000)
    for (i = 0; i < 6000; i++) {
        name = sprintf("%s/P18F%05d.KDI", folder, i)
        size = 4200 + int(rand() * 8800)
        text = ""
        for (n = 0; length(text) < 4160; n++) text = text sprintf("; header line %d of the device file\r\n", n)
        text = text "[INFOSTART]\r\nMAXRAM=2048\r\nMAXCODE=16384\r\nPORTS=5\r\nADC=13\r\nADRES=10\r\n"
        text = text "EEPROM=256\r\nUART=1\r\nUSB=1\r\nMSSP=1\r\nHPWM=2\r\n[INFOEND]\r\n"
        for (n = 0; length(text) < size; n++) text = text sprintf("SFR REG%-5d = 0x%04X\r\n", n, 3968 + n % 128)
        printf "%s", text > name
        close(name)
    }
}'
if [ "$(find "$folder" -name '*.KDI' | wc -l)" != 6000 ]; then
    echo "slow-disk bench: the files were not written" >&2
    exit 1
fi
sync
limit "$(lsblk -dno MAJ:MIN "$loop" | tr -d ' ')"

# One cold run in the throttled cgroup: its wall seconds.
cold() {
    sync
    echo 3 >/proc/sys/vm/drop_caches
    sh -c 'echo $$ >"$1/$2"; shift 2; start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N);
           echo $(( (end - start) / 1000000 ))' sh "$cgroup" "$procs" "$@"
}

echo "slow disk: $iops reads a second, 6000 files of 2-13 KB, the block past 4 KiB, cold"
printf "%-6s %12s %12s %8s\n" pair "search ms" "grep ms" ratio
ratios=()
for pair in $(seq "$pairs"); do
    search=$(cold "$program" --folder "$folder")
    grepped=$(cold grep -rl --include='*.KDI' 'MAXRAM=' "$folder")
    ratio=$(awk -v a="$search" -v b="$grepped" 'BEGIN { printf "%.2f", a / b }')
    ratios+=("$ratio")
    printf "%-6s %12s %12s %8s\n" "$pair" "$search" "$grepped" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { print "median ratio " r[int((NR + 1) / 2)] }'
