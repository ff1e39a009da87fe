#!/usr/bin/env bash
# Checks the Debian package as a user meets it: lintian and the validators on
# the package, then the package installed into this machine with dpkg, both
# programs used from their installed paths, the manual and the completion
# found where man and bash look, and the package removed without a trace.
#   packaging/check-deb.sh DEB BUILT_PIC_SEARCH
# BUILT_PIC_SEARCH is the build tree's pic-search: what the installed programs
# list must be what it lists. Needs root (dpkg -i); the package is removed
# again however the checks end.
set -euo pipefail

deb=$(realpath "$1")
built_search=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
package=pic-search-tool
demo_folder=$source_dir/examples/installation/includes/KDI

step() { printf '\n== %s\n' "$*"; }
fail() {
    printf 'check-deb: %s\n' "$*" >&2
    exit 1
}
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; }

if installed; then
    fail "$package is installed on this machine already: remove it first (dpkg -r $package)"
fi
work=$(mktemp -d)
cleanup() {
    if installed; then
        echo "check-deb: removing $package again" >&2
        dpkg -r "$package" >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

version=$(dpkg-deb -f "$deb" Version)
step "The package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb"
[ "$(basename "$deb")" = "${package}_${version}_amd64.deb" ] || fail "named $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
# Found by dpkg-shlibdeps from what the programs link: the C library and Qt.
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

step "What it holds"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
metainfo=usr/share/metainfo/io.github.orbis_pic.pic_search_tool.metainfo.xml
expected=(usr/bin/pic-search-tool usr/bin/pic-search
    usr/share/applications/orbis-pic-search-tool.desktop
    usr/share/icons/hicolor/scalable/apps/orbis-pic-search-tool.svg
    "$metainfo"
    usr/share/man/man1/pic-search.1.gz usr/share/man/man1/pic-search-tool.1.gz
    usr/share/bash-completion/completions/pic-search
    "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.gz")
for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || fail "no /$path"
done
# Every rendered icon size, each PNG as large as its folder says.
pngs=("$root"/usr/share/icons/hicolor/*x*/apps/orbis-pic-search-tool.png)
[ ${#pngs[@]} -ge 4 ] || fail "icons at ${#pngs[@]} sizes only"
for png in "${pngs[@]}"; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not $size: $(file -b "$png")"
done
echo "${#expected[@]} files and the icon at ${#pngs[@]} sizes"

step "The copyright file"
# Machine-readable (DEP-5), and LICENSE's holders, year and text.
licence=$(/usr/bin/python3 "$source_dir/packaging/check-copyright.py" \
    "$root/usr/share/doc/$package/copyright" "$source_dir/LICENSE")
echo "DEP-5, every file under License: $licence, its text LICENSE's"

step "lintian"
# Warnings fail too: none is kept. The info tags it shows are explained in
# README.md, "The packages".
lintian --fail-on error,warning --display-info --pedantic "$deb"

step "desktop-file-validate, appstreamcli"
desktop-file-validate "$root/usr/share/applications/orbis-pic-search-tool.desktop"
appstreamcli validate --no-net --pedantic "$root/$metainfo"
# The tree as installed: the metainfo's launchable names a desktop file that is there.
appstreamcli validate-tree --no-net --pedantic "$root"
for binary in pic-search-tool pic-search; do
    grep -q "<binary>$binary</binary>" "$root/$metainfo" || fail "the metainfo does not provide $binary"
done
project_license=$(sed -n 's|^ *<project_license>\(.*\)</project_license>$|\1|p' "$root/$metainfo")
[ "$project_license" = "$licence" ] ||
    fail "the metainfo's project_license is '$project_license', the copyright file's $licence"

step "dpkg -i"
# The folders the package brings that are not there yet, to be gone again after dpkg -r.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$')
new_folders=()
for path in "${paths[@]}"; do
    if [ ! -e "$path" ]; then
        new_folders+=("$path")
    fi
done
dpkg -i "$deb"

step "pic-search, installed"
[ "$(command -v pic-search)" = /usr/bin/pic-search ] || fail "pic-search is $(command -v pic-search)"
# The first line of --version is what scripts read.
[ "$(pic-search --version | sed -n 1p)" = "pic-search $version" ] ||
    fail "pic-search --version: $(pic-search --version)"
# The demo installation registered in a Wine prefix of its own, searched
# from another folder by the installed program, which finds it through the
# prefix's registry.
# shellcheck source=scripts/demo-prefix.sh
source "$source_dir/scripts/demo-prefix.sh"
make_demo_prefix "$work/prefix" "$source_dir/examples/installation"
mkdir "$work/elsewhere"
searches=("" "--series 18 --maxram 1536 --usb 1" "--series 16 --adc 4 --csv")
# The same names, messages and exit status as the build's program gives for
# the folder itself (the last search stops at a file with a bad value).
for search in "${searches[@]}"; do
    # shellcheck disable=SC2086 # the options split into words
    status=0 && (cd "$work/elsewhere" && pic-search $search) > "$work/installed.txt" 2>&1 || status=$?
    echo "exit $status" >> "$work/installed.txt"
    # shellcheck disable=SC2086
    status=0 && "$built_search" --folder "$demo_folder" $search > "$work/built.txt" 2>&1 || status=$?
    echo "exit $status" >> "$work/built.txt"
    [ "$(wc -l < "$work/built.txt")" -gt 1 ] || fail "the demo installation lists nothing for '$search'"
    diff -u "$work/built.txt" "$work/installed.txt" || fail "pic-search $search differs from the build's"
    echo "pic-search $search: $(wc -l < "$work/installed.txt") lines, as the build's"
done

step "The manual"
[ "$(man -w pic-search)" = /usr/share/man/man1/pic-search.1.gz ] || fail "man -w pic-search: $(man -w pic-search)"
[ "$(man -w pic-search-tool)" = /usr/share/man/man1/pic-search-tool.1.gz ] ||
    fail "man -w pic-search-tool: $(man -w pic-search-tool)"
# The manual names every option the program's usage names, and only options it takes.
help_options=$(pic-search --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
man_options=$(MANWIDTH=200 man pic-search 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
missing=$(comm -23 <(echo "$help_options") <(echo "$man_options"))
[ -z "$missing" ] || fail "the manual lacks $missing"
for option in $man_options; do
    [ "$option" = --option ] && continue # the manual's --option=value
    if pic-search --folder "$demo_folder" "$option" 2>&1 | grep -q 'unknown option'; then
        fail "the manual names $option, which pic-search does not take"
    fi
done
# Each page's COPYRIGHT section says what --version says after its first line.
version_licence=$(pic-search --version | sed 1d | tr -s ' \n' '  ')
for page in pic-search pic-search-tool; do
    page_licence=$(LC_ALL=C MANWIDTH=200 man "$page" 2>/dev/null |
        sed -n '/^COPYRIGHT$/,/^[A-Z]/{/^[A-Z]/!p}' | sed 's/^ *//' | tr -s ' \n' '  ')
    [ "$page_licence" = "$version_licence" ] ||
        fail "$page(1), COPYRIGHT: '$page_licence'; pic-search --version: '$version_licence'"
done
echo "man -w finds both pages; pic-search(1) names its $(echo "$help_options" | wc -l) options;"
echo "both give the copyright and licence of pic-search --version"

step "bash completion"
mkdir -p "$work/complete/alpha" "$work/complete/beta"
touch "$work/complete/alpha.txt"
# Prints what the installed completion offers for the words given, the last
# one being completed, as bash-completion loads it on first use.
complete_words() {
    (cd "$work/complete" && bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        __load_completion pic-search || exit 1
        [ "$(declare -F _pic_search)" ] || exit 1
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        _pic_search pic-search "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$@")
}
# Options: exactly those of the usage; "-" offers the short ones too.
offered=$(complete_words pic-search --)
[ "$offered" = "$help_options" ] || fail "completion offers options ${offered//$'\n'/ }, the usage has ${help_options//$'\n'/ }"
help_short=$(pic-search --help | grep -oE '^  -[0-9A-Za-z],' | tr -d ' ,')
all_options=$(printf '%s\n' $help_short $help_options | sort)
offered=$(complete_words pic-search -)
[ "$offered" = "$all_options" ] || fail "completion of - offers ${offered//$'\n'/ }, the usage has ${all_options//$'\n'/ }"
# Series: each one pic-search takes, and every series the usage names (its
# "0-3" a range of numbers).
series=$(complete_words pic-search --series '')
for name in $series; do
    pic-search --folder "$demo_folder" --series "$name" >/dev/null ||
        fail "completion offers --series $name, which pic-search refuses"
done
usage_series=$(pic-search --help | tr -s ' \n' '  ' | sed -n 's/.*--series S one series: \(.*\) --maxram .*/\1/p' |
    sed 's/(the default)//; s/,\| or / /g')
[ -n "$usage_series" ] || fail "no series in the usage"
for name in $usage_series; do
    if ! pic-search --folder "$demo_folder" --series "$name" >/dev/null 2>&1; then
        [[ $name =~ ^([0-9])-([0-9])$ ]] || fail "the usage names series $name, which pic-search refuses"
        name=$(seq -s ' ' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
    fi
    for one in $name; do
        grep -qx -- "$one" <<< "$series" || fail "completion does not offer --series $one"
    done
done
[ "$(complete_words pic-search --series 1)" = "$(printf '1\n10-12\n16\n18')" ] ||
    fail "completion of --series 1: $(complete_words pic-search --series 1)"
[ "$(complete_words pic-search --series=a)" = all ] || fail "completion of --series=a"
# --folder: folders only.
[ "$(complete_words pic-search --folder al)" = alpha ] ||
    fail "completion of --folder al: $(complete_words pic-search --folder al)"
[ "$(complete_words pic-search --csv --folder= | tr '\n' ' ')" = "alpha beta " ] ||
    fail "completion of --folder=: $(complete_words pic-search --csv --folder=)"
# A number: nothing to offer.
[ -z "$(complete_words pic-search --maxram '')" ] || fail "completion offers values for --maxram"
echo "options, --series ${series//$'\n'/ }, --folder folders"

step "zsh and fish completion"
# Each in its shell as installed: zsh from its vendor folder, typed into an
# interactive zsh; fish's file where fish looks for vendors' completions.
zsh_dir=/usr/share/zsh/vendor-completions
fish_file=/usr/share/fish/vendor_completions.d/pic-search.fish
[ -f "$zsh_dir/_pic-search" ] || fail "no zsh completion in $zsh_dir"
[ -f "$fish_file" ] || fail "no fish completion at $fish_file"
fish -c 'string join \n $__fish_vendor_completionsdirs' | grep -qx "$(dirname "$fish_file")" ||
    fail "fish does not look in $(dirname "$fish_file")"
zsh_words() {
    (cd "$work/complete" && zsh -f "$source_dir/packaging/zsh-complete-words.zsh" "$zsh_dir" "$*") | sort
}
fish_words() {
    (cd "$work/complete" && fish --no-config -c "source $fish_file; complete -C '$*'") | cut -f1 | sort
}
for shell in zsh fish; do
    offered=$(${shell}_words pic-search -)
    [ "$offered" = "$all_options" ] ||
        fail "$shell completion of - offers ${offered//$'\n'/ }, the usage has ${all_options//$'\n'/ }"
    [ "$(${shell}_words pic-search --series 1 | tr '\n' ' ')" = "1 10-12 16 18 " ] ||
        fail "$shell completion of --series 1: $(${shell}_words pic-search --series 1)"
    [ "$(${shell}_words pic-search --folder al | tr -d /)" = alpha ] ||
        fail "$shell completion of --folder al: $(${shell}_words pic-search --folder al)"
done
echo "both offer the usage's options, short ones too, the series and folders"

step "The window, installed, under Xvfb"
pic-search > "$work/first-results.txt"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# -noreset: the server never regenerates when its last client leaves (the
# accessibility bus launcher leaves before the window comes), so the window
# never meets a server that is resetting. The server's own output is shown if
# the check fails.
if ! (cd "$work/elsewhere" && xvfb-run -a -e "$work/xvfb.log" \
    -s "-screen 0 1024x768x24 -nolisten tcp -noreset" \
    dbus-run-session -- /usr/bin/python3 "$source_dir/packaging/check-window.py" \
    /usr/bin/pic-search-tool "$work/first-results.txt" 2> >(grep -v '^dbus-daemon\|^SpiRegistry' >&2)); then
    echo "Xvfb wrote:" >&2
    cat "$work/xvfb.log" >&2
    fail "the installed window did not show its first results"
fi

step "dpkg -r"
dpkg -r "$package"
left=()
for path in "${paths[@]}"; do
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    [ -e "$path" ] && left+=("$path")
done
for folder in "${new_folders[@]}"; do
    [ -e "$folder" ] && left+=("$folder")
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "none of its ${#paths[@]} paths left behind"
