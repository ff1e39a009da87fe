#!/bin/sh
# packaging/debian/ar-modes.cmake on archives it may meet: members of odd and
# even sizes (ar pads each to an even length), an empty one, modes other
# than 644. Every member must come out 644 with its bytes unchanged; a file
# that is no archive must fail the step, and no package be left.
# Usage: ar-modes-test.sh AR-MODES.CMAKE
set -eu
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

printf 'a' >odd1
printf 'bb' >even2
printf 'ccc' >odd3
: >empty
printf '%0199d' 0 >odd199
chmod 600 odd1 odd3 empty
chmod 755 even2 odd199
# U keeps the files' own modes in the headers, as CPack's archives have them.
ar rcU one.deb odd1 even2 odd3 empty odd199 2>/dev/null
ar rcU other.deb odd3 odd1 2>/dev/null
cmake "-DCPACK_PACKAGE_FILES=$work/one.deb;$work/other.deb" -P "$script" || fail "the step failed"
for deb in one.deb other.deb; do
    modes=$(ar tv "$deb" | cut -c1-9 | sort -u)
    [ "$modes" = "rw-r--r--" ] || fail "$deb: members' modes $(ar tv "$deb")"
    mkdir "x-$deb"
    (cd "x-$deb" && ar x "../$deb")
    for member in $(ar t "$deb"); do
        cmp -s "$member" "x-$deb/$member" || fail "$deb: $member changed"
    done
done

# An archive cut short, and a file that is none: the step fails, saying
# which, and takes the package away.
head -c 100 one.deb >short.deb
printf 'not an archive at all, but long enough to have a header of sixty bytes\n' >none.deb
for deb in short.deb none.deb; do
    if cmake "-DCPACK_PACKAGE_FILES=$work/$deb" -P "$script" 2>"$deb.err"; then
        fail "$deb passed"
    fi
    grep -q "is no ar archive at byte" "$deb.err" || fail "$deb: $(cat "$deb.err")"
    [ ! -e "$deb" ] || fail "$deb was left in place"
done

[ "$failures" -eq 0 ] && echo "every member 644, its bytes as they were; a broken archive fails and is removed"
exit "$failures"
