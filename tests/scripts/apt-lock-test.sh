#!/usr/bin/env bash
# apt_get_when_free (scripts/ensure-packages.sh) against a stand-in apt-get
# on PATH that fails as apt-get does while another install holds the lock:
# it waits for the lock, saying so once; it gives any other failure at once;
# and past its wait it gives apt-get's own failure. Run by ./test.sh --lint.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure-packages.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "apt-lock-test: $*" >&2; exit 1; }

# The stand-in: held for the first HELD calls, then as STATUS says.
cat > "$work/apt-get" <<'STANDIN'
#!/usr/bin/env bash
calls=$(($(cat "$STANDIN_CALLS" 2>/dev/null || echo 0) + 1))
echo "$calls" > "$STANDIN_CALLS"
if [ "$calls" -le "$HELD" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
[ "$STATUS" -eq 0 ] || echo "E: Unable to locate package nothing-such" >&2
exit "$STATUS"
STANDIN
chmod +x "$work/apt-get"
export PATH="$work:$PATH" STANDIN_CALLS="$work/calls"

run() { # HELD STATUS WAIT: apt_get_when_free's status, its stderr in $work/err
    rm -f "$STANDIN_CALLS"
    HELD=$1 STATUS=$2 PIC_APT_LOCK_WAIT=$3 apt_get_when_free apt-get install -y x 2>"$work/err"
}

status=0
run 1 0 600 || status=$?
[ "$status" -eq 0 ] || fail "a lock held once: status $status"
[ "$(cat "$STANDIN_CALLS")" -eq 2 ] || fail "a lock held once: $(cat "$STANDIN_CALLS") calls, not 2"
[ "$(grep -c 'Another program is installing packages; waiting for it to finish' "$work/err")" -eq 1 ] ||
    fail "a lock held once: not said once: $(cat "$work/err")"

status=0
run 0 100 600 || status=$?
[ "$status" -eq 100 ] || fail "another failure: status $status"
[ "$(cat "$STANDIN_CALLS")" -eq 1 ] || fail "another failure was tried again"
grep -q 'Unable to locate package' "$work/err" || fail "another failure's message lost"

status=0
run 99 0 0 || status=$?
[ "$status" -eq 100 ] || fail "a lock held past the wait: status $status"
grep -q 'Could not get lock' "$work/err" || fail "a lock held past the wait: apt-get's message lost"

echo "apt_get_when_free: waits out a held lock, saying so once; other failures at once"
