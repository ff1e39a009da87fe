#!/bin/sh
# check-bound.sh FLOOR SEARCH DIR: the matching bound lists what the search
# lists over DIR with every minimum 0, or its figures measure other work.
set -eu
floor=$1 search=$2 dir=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$floor" --prefix 4096 --threads 4 --ordered --match "$dir" >"$out/bound"
"$search" --folder "$dir" >"$out/search"
test -s "$out/search"
cmp "$out/bound" "$out/search"
