# Sourced by the top-level scripts: installs the Debian packages given as
# arguments that are not installed yet. Needs root (or sudo) only when
# something is missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}" >&2
    apt_get_when_free "${sudo[@]}" apt-get update -qq
    apt_get_when_free "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}" >&2
}

# Runs the apt-get command given. While another install (a desktop's
# automatic updates, say) holds a package lock, apt-get fails at once; this
# waits for the lock instead, saying so, up to PIC_APT_LOCK_WAIT seconds
# (10 minutes unless set), then gives apt-get's own failure.
apt_get_when_free() {
    local deadline=$((SECONDS + ${PIC_APT_LOCK_WAIT:-600})) log status said=
    log=$(mktemp)
    while :; do
        status=0
        "$@" -o DPkg::Lock::Timeout=5 2>"$log" || status=$?
        if [ "$status" -ne 0 ] && grep -q 'Could not get lock\|Unable to acquire the dpkg' "$log" &&
            [ "$SECONDS" -lt "$deadline" ]; then
            if [ -z "$said" ]; then
                echo "Another program is installing packages; waiting for it to finish" \
                    "(up to $((deadline - SECONDS)) s)..." >&2
                said=yes
            fi
            sleep 5
            continue
        fi
        cat "$log" >&2
        rm -f "$log"
        return "$status"
    done
}

# What every build needs: the toolchain, Qt, and what the window tests run on
# (a virtual X display with a window manager, the accessibility bus and its
# client library, XTest, setxkbmap for a second keyboard map, xclip for text
# another program copies).
PIC_BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev nlohmann-json3-dev qt6-base-dev
    qt6-base-private-dev qt6-svg-dev fonts-dejavu-core xvfb xauth openbox dbus at-spi2-core
    libatspi2.0-dev libxtst-dev x11-xkb-utils xclip)
