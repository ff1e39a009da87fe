# Sourced by demo.sh: makes a throwaway Wine prefix whose registry names the
# bundled demo installation, as a Windows path through drive Z: (Wine's link
# to /), and points WINEPREFIX at it.
make_demo_prefix() {
    local prefix=$1 installation=$2
    mkdir -p "$prefix/dosdevices"
    ln -sfn / "$prefix/dosdevices/z:"
    # Z:\path\to\installation, with backslashes and quotes escaped for user.reg.
    local windows escaped
    windows="Z:${installation//\//\\}"
    escaped=${windows//\\/\\\\}
    escaped=${escaped//\"/\\\"}
    cat > "$prefix/user.reg" <<REG
WINE REGISTRY Version 2
;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000

#arch=win64

[Software\\\\Farlowe\\\\KestrelIDE\\\\Compiler] 1765843200
#time=1dc6e3f00000000
"Path"="$escaped"
"Version"="3.2"
REG
    export WINEPREFIX=$prefix
}
