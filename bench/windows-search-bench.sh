#!/bin/bash
# The Windows pic-search.exe under Wine over the bench's folders, on its
# workers and alone (PIC_SEARCH_WORKERS=0), interleaved, median of RUNS
# (default 9), names to a file, page cache warm; with Wine's own start
# (`pic-search.exe --version`) measured beside it. Needs the Windows build
# (./test.sh --windows) and the folders pic-search-bench writes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-build.sh
runs=${1:-9}
program=build-windows/bin/pic-search.exe
folders=${TMPDIR:-/tmp}/pic-search-bench
[ -f "$program" ] || { echo "no $program: run ./test.sh --windows first" >&2; exit 1; }
start_wine_prefix

# The wall time in milliseconds of one run of the command given.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >"$folders/windows-bench.out" 2>/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }

printf '%-24s %7s %10s %10s %10s %8s\n' "pic-search.exe, Wine" files "start ms" "workers ms" \
    "alone ms" "/alone"
echo "(/alone: the search on its workers over the search alone, Wine's start taken off both)"
for files in 2000 20000; do
    folder="$folders/v1-$files-files"
    [ -d "$folder" ] || { echo "no $folder: run pic-search-bench first" >&2; exit 1; }
    windows="Z:${folder//\//\\}"
    wine "$program" --folder "$windows" >/dev/null # warm the cache and the server
    start=() workers=() alone=()
    for _ in $(seq "$runs"); do
        start+=("$(milliseconds wine "$program" --version)")
        workers+=("$(milliseconds wine "$program" --folder "$windows")")
        alone+=("$(milliseconds env PIC_SEARCH_WORKERS=0 wine "$program" --folder "$windows")")
    done
    s=$(printf '%s\n' "${start[@]}" | median)
    w=$(printf '%s\n' "${workers[@]}" | median)
    a=$(printf '%s\n' "${alone[@]}" | median)
    printf '%-24s %7s %10s %10s %10s %8s\n' "warm" "$files" "$s" "$w" "$a" \
        "$(awk -v s="$s" -v w="$w" -v a="$a" 'BEGIN { printf "%.2f", (w - s) / (a - s) }')"
done
rm -f "$folders/windows-bench.out"
