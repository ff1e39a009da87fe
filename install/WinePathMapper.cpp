/*
 * Turns drive-letter paths into paths below a Wine prefix, and finds the current user's prefix
 * from the environment or, failing that, from the user database.
 */
#include "WinePathMapper.h"

#include "LetterCasePath.h"
#include "core/text/AsciiCase.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace pic {

namespace {

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string WinePathMapper::ToNativePath(const std::string& registryPath) const {
    // Windows, and so Wine, takes "/" between folders as it takes "\".
    if (registryPath.size() < 3 || !IsDriveLetter(registryPath[0]) || registryPath[1] != ':' ||
        (registryPath[2] != '\\' && registryPath[2] != '/')) {
        return registryPath;
    }
    const char drive = static_cast<char>(AsciiUpper(registryPath[0]) - 'A' + 'a');
    std::string base = prefix_ + "/dosdevices/" + drive + ":";
    // Only C: has this second location; another drive keeps its dosdevices path even when no such
    // entry exists.
    if (drive == 'c' && !files_.EntryExists(base)) {
        base = prefix_ + "/drive_c";
    }
    // Dropping just the letter and colon keeps the leading slash, so "C:\Orbis\bin" leaves
    // "/Orbis/bin" to join to the base.
    std::string rest = registryPath.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return ResolveLetterCase(base + rest, files_);
}

std::string CurrentWinePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') {
        return prefix;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.wine";
    }
    // getpwuid gives null for a user ID without an entry, hence the check.
    const passwd* user = ::getpwuid(::getuid());
    return std::string(user != nullptr ? user->pw_dir : "") + "/.wine";
}

} // namespace pic
