#!/usr/bin/env bash
# Checks the Windows installer under Wine, in the prefix WINEPREFIX names (the
# throwaway one of ./test.sh --windows, its server started), on the X display
# DISPLAY names: started as a user starts it, its first page shows LICENSE,
# and Cancel leaves nothing behind; a silent install puts the two programs,
# the licence, the Start-menu shortcut and the uninstall key there and writes
# nothing else to the registry; the installed pic-search.exe searches as the
# build's pic-search does; a silent uninstall, run as "Add or remove
# programs" runs it, leaves neither files nor key. A second round installs
# with /ADDTOPATH: pic-search then works from any command prompt, and the
# uninstall takes that PATH entry out again. A silent setup over the
# installed window while it runs, and one into a Program Files it may not
# write (as nobody), fail with their message and leave everything as it was.
#   packaging/check-windows-installer.sh SETUP_EXE VERSION BUILT_PIC_SEARCH PAGE_READER PUBLISHER
# BUILT_PIC_SEARCH is the native build's pic-search, whose output the
# installed one must match; PAGE_READER the Windows build's
# pic_setup_licence_page.exe, which reads the setup's first page; PUBLISHER
# the build's, which the uninstall key must name.
set -euo pipefail

setup=$(realpath "$1")
version=$2
built_search=$(realpath "$3")
page_reader=$(realpath "$4")
publisher=$5
source_dir=$(cd "$(dirname "$0")/.." && pwd)
demo_folder=$source_dir/examples/installation/includes/KDI
: "${WINEPREFIX:?the Wine prefix to install into}"
: "${DISPLAY:?an X display for the setup program}"

name="Orbis PIC Search Tool"
install_dir="C:\\Program Files\\$name"
install_unix="$WINEPREFIX/drive_c/Program Files/$name"
shortcut_unix="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrbisPicSearchTool'
# A PATH of the user's own, which the installer must keep.
user_path='C:\pic-path-check'

step() { printf '\n== %s\n' "$*"; }
fail() {
    printf 'check-windows-installer: %s\n' "$*" >&2
    exit 1
}
# wine's console output ends its lines with CR LF.
wine_out() { wine "$@" 2>/dev/null | tr -d '\r'; }
key_exists() { wine reg query "$uninstall_key" >/dev/null 2>&1; }
key_value() { wine_out reg query "$uninstall_key" /v "$1" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
user_path_value() { wine_out reg query 'HKCU\Environment' /v Path | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }

work=$(mktemp -d)
previous_path=$(user_path_value || true)
window=
cleanup() {
    # A check that failed half-way leaves the prefix as it found it.
    if [ -n "$window" ]; then
        pkill -f 'Orbis PIC Search Tool.pic-search-tool\.exe' || true
        wait "$window" 2>/dev/null || true
    fi
    if [ -f "$install_unix/uninstall.exe" ]; then
        echo "check-windows-installer: uninstalling again" >&2
        wine "$install_dir\\uninstall.exe" /S >/dev/null 2>&1 || true
        wait_for_uninstall || true
    fi
    if [ -n "$previous_path" ]; then
        wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$previous_path" /f >/dev/null 2>&1
    else
        wine reg delete 'HKCU\Environment' /v Path /f >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The uninstaller runs a copy of itself from the temporary folder (Au_.exe)
# and returns at once; the copy removes the files. Waits for that state:
# until the files and the key are gone, or no uninstaller runs any more
# once one was seen (or none came), so that a busy machine only makes it
# slower. The clock is only a bound for a hang.
uninstaller_runs() { pgrep -f '(Au_|uninstall)\.exe' >/dev/null; }
wait_for_uninstall() {
    local deadline=$((SECONDS + 900)) seen=0
    while [ -e "$install_unix" ] || key_exists; do
        if uninstaller_runs; then
            seen=1
        elif ((seen)); then
            # It has ended: what it removes is gone now, or will never be.
            [ ! -e "$install_unix" ] && ! key_exists
            return
        fi
        ((SECONDS <= deadline)) || return 1
        sleep 0.1
    done
}

# HKCU and HKLM\Software as text, but for Wine's own keys (what its drivers
# note about the display and the desktop: HKLM\System, and Software\Wine).
export_registry() {
    local out=$1 hive
    : > "$out"
    for hive in HKCU 'HKLM\Software'; do
        # Z: is the prefix's drive for /, so the name needs no winepath.
        local tries=0
        until wine reg export "$hive" "Z:${work//\//\\}\\hive.reg" /y >"$work/export.log" 2>&1; do
            # It failed once in CI on a busy machine, with nothing kept to say why:
            # tried again, and its own message shown when it keeps failing.
            if ((++tries == 3)); then
                cat "$work/export.log" >&2
                fail "reg export $hive"
            fi
        done
        iconv -f UTF-16LE -t UTF-8 "$work/hive.reg" | tr -d '\r' | awk '
            /^\[/ { wine = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 ||
                           index($0, "[HKEY_LOCAL_MACHINE\\Software\\Wine") == 1 }
            !wine' >> "$out"
    done
}

install() {
    wine "$setup" /S "$@" || fail "the installer ended with status $?"
}

uninstall_as_listed() {
    # The command "Add or remove programs" runs, from the key.
    local command
    command=$(key_value QuietUninstallString)
    [ "$command" = "\"$install_dir\\uninstall.exe\" /S" ] || fail "QuietUninstallString is $command"
    wine "$install_dir\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
    wait_for_uninstall || fail "the uninstaller left $(ls "$install_unix" 2>/dev/null) and the key"
}

# The same output and exit status as the build's pic-search for the same folder.
compare_search() {
    local status
    status=0 && wine "$install_dir\\pic-search.exe" --folder "$(winepath -w "$demo_folder" 2>/dev/null)" \
        "$@" > "$work/installed.txt" 2> "$work/installed-errors.txt" || status=$?
    tr -d '\r' < "$work/installed-errors.txt" >> "$work/installed.txt"
    echo "exit $status" >> "$work/installed.txt"
    status=0 && "$built_search" --folder "$demo_folder" "$@" > "$work/built.txt" 2>&1 || status=$?
    echo "exit $status" >> "$work/built.txt"
    [ "$(wc -l < "$work/built.txt")" -gt 1 ] || fail "the demo installation lists nothing for '$*'"
    diff -u "$work/built.txt" "$work/installed.txt" || fail "pic-search.exe $* differs from the build's"
    echo "pic-search.exe $*: $(wc -l < "$work/installed.txt") lines, as the build's"
}

step "The installer: $(basename "$setup"), $(stat -c %s "$setup") bytes"
[ "$(basename "$setup")" = "pic-search-tool-$version-setup.exe" ] || fail "named $(basename "$setup")"
[ ! -e "$install_unix" ] || fail "$install_dir is there before the install"
! key_exists || fail "the uninstall key is there before the install"
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null 2>&1
export_registry "$work/registry-before.txt"

step "The licence page, as a user starts the setup"
wine "$page_reader" "$(winepath -w "$setup" 2>/dev/null)" 2> "$work/page-errors.txt" |
    tr -d '\r' > "$work/page.txt" ||
    fail "the setup's first page: $(grep -a '^pic_setup_licence_page' "$work/page-errors.txt")"
sed '/^licence:$/q' "$work/page.txt"
# MUI's header, the page's own texts around the licence, and Next where a
# licence to accept would have I Agree.
for line in "window: $name Setup" "Static: License Agreement" \
    "Static: The programs are free software, under the MIT licence:" \
    "Static: You need not accept it to use the programs. Click Next to continue." \
    "Button: &Next >" "Button: Cancel"; do
    grep -qxF -- "$line" "$work/page.txt" || fail "the licence page lacks '$line'"
done
! grep -q "I &Agree" "$work/page.txt" || fail "the licence page asks to agree"
sed '1,/^licence:$/d' "$work/page.txt" > "$work/page-licence.txt"
diff -u "$source_dir/LICENSE" "$work/page-licence.txt" || fail "the licence page does not show LICENSE"
# Cancel, Yes to the question: the setup ends as cancelled (1), having written nothing.
grep -qx "exit: 1" "$work/page.txt" || fail "the setup ended with $(grep '^exit:' "$work/page.txt")"
grep -q "^question: Are you sure you want to quit $name Setup?" "$work/page.txt" ||
    fail "no question before quitting"
[ ! -e "$install_unix" ] || fail "Cancel left $install_dir"
export_registry "$work/registry-cancelled.txt"
diff -u "$work/registry-before.txt" "$work/registry-cancelled.txt" || fail "Cancel changed the registry"
echo "LICENSE on the first page, Next to go on; Cancel leaves no files and the registry as it was"

step "Silent install"
install
programs=(pic-search.exe pic-search-tool.exe)
for file in "${programs[@]}" LICENSE.txt uninstall.exe; do
    [ -f "$install_unix/$file" ] || fail "no $install_dir\\$file"
done
installed=()
for file in "$install_unix"/*; do
    installed+=("$(basename "$file")")
done
[ ${#installed[@]} -eq $((${#programs[@]} + 2)) ] || fail "installed: ${installed[*]}"
# The licence beside the programs, with Windows' line ends.
cmp <(sed 's/$/\r/' "$source_dir/LICENSE") "$install_unix/LICENSE.txt" ||
    fail "LICENSE.txt is not LICENSE with CR LF line ends"
[ -f "$shortcut_unix" ] || fail "no Start-menu shortcut $shortcut_unix"
# The shortcut's target is the window (a .lnk holds it as UTF-16 text).
grep -aq "pic-search-tool.exe" <(iconv -f UTF-16LE -t UTF-8 -c "$shortcut_unix") ||
    fail "the shortcut does not start pic-search-tool.exe"
echo "${installed[*]} and the Start-menu shortcut"

step "The uninstall key"
wine_out reg query "$uninstall_key"
[ "$(key_value DisplayName)" = "$name" ] || fail "DisplayName is $(key_value DisplayName)"
[ "$(key_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is $(key_value DisplayVersion)"
[ "$(key_value Publisher)" = "$publisher" ] || fail "Publisher is $(key_value Publisher), not $publisher"
[ "$(key_value InstallLocation)" = "$install_dir" ] || fail "InstallLocation is $(key_value InstallLocation)"
[ "$(key_value UninstallString)" = "\"$install_dir\\uninstall.exe\"" ] ||
    fail "UninstallString is $(key_value UninstallString)"
[ "$(key_value DisplayIcon)" = "\"$install_dir\\pic-search-tool.exe\",0" ] ||
    fail "DisplayIcon is $(key_value DisplayIcon)"
# Nothing else written: the registry differs from before by the key alone.
export_registry "$work/registry-installed.txt"
diff "$work/registry-before.txt" "$work/registry-installed.txt" | grep '^[<>]' > "$work/changes.txt" || true
if grep -q '^<' "$work/changes.txt"; then
    fail "the install changed the registry: $(grep '^<' "$work/changes.txt")"
fi
# What is added, but for the uninstall key's section (and blank lines).
HEADER="> [HKEY_LOCAL_MACHINE\\${uninstall_key#HKLM\\}]" awk '
    $0 == ENVIRON["HEADER"] { skip = 1; next }
    $0 == "> " { skip = 0; next }
    !skip' "$work/changes.txt" > "$work/other-changes.txt"
[ ! -s "$work/other-changes.txt" ] || fail "the install wrote to the registry: $(cat "$work/other-changes.txt")"
[ "$(user_path_value)" = "$user_path" ] || fail "the install changed the user's PATH to $(user_path_value)"
echo "the key, and nothing else in the registry"

step "The installed pic-search.exe"
# The first line of --version is what scripts read; the licence after it as the build's.
wine_out "$install_dir\\pic-search.exe" --version > "$work/version.txt"
[ "$(sed -n 1p "$work/version.txt")" = "pic-search $version" ] ||
    fail "pic-search.exe --version: $(cat "$work/version.txt")"
diff -u <("$built_search" --version) "$work/version.txt" || fail "pic-search.exe --version differs"
compare_search
compare_search --series 18 --maxram 1536 --usb 1
compare_search --series 16 --adc 4 --csv

step "A silent install while the installed window runs"
# Marks on the installed files, to tell an old one from a new one.
for file in pic-search.exe LICENSE.txt; do
    printf 'old %s\n' "$file" > "$install_unix/$file"
done
wine "$install_dir\\pic-search-tool.exe" >/dev/null 2>&1 &
window=$!
# Running: its program file mapped into the process (the window itself
# may still be coming up, or showing its box about the missing compiler).
deadline=$((SECONDS + 300))
until pid=$(pgrep -f 'Orbis PIC Search Tool.pic-search-tool\.exe' | head -n 1) && [ -n "$pid" ] &&
    grep -q 'pic-search-tool\.exe' "/proc/$pid/maps" 2>/dev/null; do
    ((SECONDS <= deadline)) || fail "the installed window did not start"
    sleep 0.1
done
status=0
wine "$setup" /S 2> "$work/in-use.txt" || status=$?
[ "$status" -ne 0 ] || fail "the setup over a running window ended with status 0"
message="Setup cannot replace $install_dir\\pic-search-tool.exe, which is in use: close it and run setup again."
[ "$(tr -d '\r' < "$work/in-use.txt")" = "$message" ] ||
    fail "the setup over a running window said: $(cat "$work/in-use.txt")"
for file in pic-search.exe LICENSE.txt; do
    [ "$(cat "$install_unix/$file")" = "old $file" ] || fail "$file was replaced while the window ran"
done
[ -z "$(find "$install_unix" -name '*.new')" ] || fail "the failed setup left $(ls "$install_unix")"
echo "status $status, '$message', no file replaced"
kill "$pid" "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
window=
install
cmp <(sed 's/$/\r/' "$source_dir/LICENSE") "$install_unix/LICENSE.txt" ||
    fail "LICENSE.txt was not replaced once the window had ended"
compare_search --series 18
echo "once it has ended, the setup replaces every file"

step "Silent uninstall"
uninstall_as_listed
[ ! -e "$shortcut_unix" ] || fail "the shortcut is left"
export_registry "$work/registry-after.txt"
diff -u "$work/registry-before.txt" "$work/registry-after.txt" || fail "the uninstall left the registry changed"
echo "no files, no shortcut, the registry as before"

step "Install with /ADDTOPATH"
install /ADDTOPATH
[ "$(user_path_value)" = "$user_path;$install_dir" ] || fail "the user's PATH is $(user_path_value)"
# A command prompt started afterwards finds pic-search by name.
[ "$(wine_out cmd /c "cd /d C:\\ && pic-search --version" | sed -n 1p)" = "pic-search $version" ] ||
    fail "pic-search from a command prompt: $(wine_out cmd /c "cd /d C:\\ && pic-search --version")"
echo "the PATH is $(user_path_value); pic-search --version from C:\\ works"
uninstall_as_listed
[ "$(user_path_value)" = "$user_path" ] || fail "the uninstall left the user's PATH as $(user_path_value)"
export_registry "$work/registry-after.txt"
diff -u "$work/registry-before.txt" "$work/registry-after.txt" || fail "the uninstall left the registry changed"
echo "uninstalled: the PATH is $user_path again, the registry as before"

step "A silent install where Program Files may not be written"
# As a user without administrator rights: Wine run as root writes anywhere,
# so this runs as nobody, in a prefix of nobody's own.
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "skipped: needs root and setpriv to run as nobody"
    exit 0
fi
user_home=$work/nobody
mkdir "$user_home"
chmod 755 "$work"
chown 65534:65534 "$user_home"
cp "$setup" "$work/setup.exe"
chmod 755 "$work/setup.exe"
as_nobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$user_home" WINEPREFIX="$user_home/wine" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" DISPLAY= "$@"
}
as_nobody wineboot --init </dev/null >/dev/null 2>&1
as_nobody wineserver -w
chmod 555 "$user_home/wine/drive_c/Program Files"
status=0
# From the check's own folder: Wine run from one nobody may not enter (a
# checkout in a private folder) says so first, on the same stream.
(cd "$work" && as_nobody wine "$work/setup.exe" /S) 2> "$work/read-only.txt" || status=$?
# The server writes the registry out as it ends.
as_nobody wineserver -k 2>/dev/null || true
as_nobody wineserver -w 2>/dev/null || true
[ "$status" -ne 0 ] || fail "the setup into a read-only Program Files ended with status 0"
message="Setup cannot create $install_dir: run it as an administrator, or choose another folder."
[ "$(tr -d '\r' < "$work/read-only.txt")" = "$message" ] ||
    fail "the setup into a read-only Program Files said: $(cat "$work/read-only.txt")"
[ ! -e "$user_home/wine/drive_c/Program Files/$name" ] || fail "it made $install_dir"
[ ! -e "$user_home/wine/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk" ] ||
    fail "it made the Start-menu shortcut"
! grep -q OrbisPicSearchTool "$user_home/wine/system.reg" || fail "it wrote the uninstall key"
echo "status $status, '$message'; no folder, no shortcut, no key"
