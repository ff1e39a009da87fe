#!/bin/bash
# The Windows pic-search.exe under Wine over the bench's folders, on its
# workers and alone (PIC_SEARCH_WORKERS=0), against the Windows lean floor
# (pic-search-floor.exe: open, one read, close) on one thread and on eight,
# interleaved, median of RUNS (default 9), names to a file, page cache warm;
# with Wine's own start (`pic-search.exe --version`) beside them. Needs the
# Windows build (./test.sh --windows) and the folders pic-search-bench writes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-build.sh
runs=${1:-9}
program=build-windows/bin/pic-search.exe
floor=build-windows/bin/pic-search-floor.exe
folders=${TMPDIR:-/tmp}/pic-search-bench
[ -f "$program" ] || { echo "no $program: run ./test.sh --windows first" >&2; exit 1; }
start_wine_prefix

# The wall time in microseconds of one run of the command given.
microseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >"$folders/windows-bench.out" 2>/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# The median of microseconds, one a line, in milliseconds.
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }

printf '%-8s %7s %9s %9s %9s %9s %9s %8s %8s\n' "Wine" files "start" "floor 1" "floor 8" \
    "workers" "alone" "/alone" "/floor8"
echo "(ms; the ratios with Wine's start taken off both sides)"
for files in 2000 20000; do
    folder="$folders/v1-$files-files"
    [ -d "$folder" ] || { echo "no $folder: run pic-search-bench first" >&2; exit 1; }
    windows="Z:${folder//\//\\}"
    wine "$program" --folder "$windows" >/dev/null # warm the cache and the server
    start=() floor1=() floor8=() workers=() alone=()
    for _ in $(seq "$runs"); do
        start+=("$(microseconds wine "$program" --version)")
        floor1+=("$(microseconds wine "$floor" "$windows")")
        floor8+=("$(microseconds wine "$floor" --threads 8 "$windows")")
        workers+=("$(microseconds wine "$program" --folder "$windows")")
        alone+=("$(microseconds env PIC_SEARCH_WORKERS=0 wine "$program" --folder "$windows")")
    done
    s=$(printf '%s\n' "${start[@]}" | median)
    f1=$(printf '%s\n' "${floor1[@]}" | median)
    f8=$(printf '%s\n' "${floor8[@]}" | median)
    w=$(printf '%s\n' "${workers[@]}" | median)
    a=$(printf '%s\n' "${alone[@]}" | median)
    ratio() { awk -v s="$s" -v x="$1" -v y="$2" 'BEGIN { printf "%.2f", (x - s) / (y - s) }'; }
    printf '%-8s %7s %9s %9s %9s %9s %9s %8s %8s\n' "warm" "$files" "$s" "$f1" "$f8" "$w" "$a" \
        "$(ratio "$w" "$a")" "$(ratio "$w" "$f8")"
done
rm -f "$folders/windows-bench.out"
