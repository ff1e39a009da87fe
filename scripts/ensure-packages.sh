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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}

# What every build needs: the toolchain, Qt, and what the window tests run on
# (a virtual X display with a window manager, the accessibility bus and its
# client library, XTest).
PIC_BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev nlohmann-json3-dev qt6-base-dev
    qt6-base-private-dev qt6-svg-dev fonts-dejavu-core xvfb xauth openbox dbus at-spi2-core
    libatspi2.0-dev libxtst-dev)
