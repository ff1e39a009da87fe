#include "WinePathMapper.h"

#include "LetterCasePath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace pic {

std::string WinePathMapper::ToNativePath(const std::string& registryPath) const {
    const std::optional<WindowsPath> path = ReadWindowsPath(registryPath);
    if (!path) {
        return registryPath; // Windows refuses it, so it names nothing
    }
    std::string native = RootFolder(*path);
    for (const std::string& name : path->names) {
        native += (native.empty() || native.ends_with('/') ? "" : "/") + name;
    }
    if (path->endsInSeparator && !native.ends_with('/')) {
        native += '/';
    }
    if (native.empty()) {
        return registryPath.empty() ? "" : "."; // the current folder itself
    }
    return ResolveLetterCase(native, files_);
}

// Where Wine finds a path's root: a drive or a share through the prefix's
// dosdevices (C: in drive_c when that link is missing), the current drive's
// root as the Z: drive a prefix maps to "/".
std::string WinePathMapper::RootFolder(const WindowsPath& path) const {
    switch (path.root) {
    case WindowsPath::Root::Drive: {
        const std::string drive = prefix_ + "/dosdevices/" + path.drive + ":";
        if (path.drive == 'c' && !files_.EntryExists(drive)) {
            return prefix_ + "/drive_c/";
        }
        return drive + "/";
    }
    case WindowsPath::Root::Share:
        return prefix_ + "/dosdevices/unc/" + path.server + "/" + path.share + "/";
    case WindowsPath::Root::CurrentDrive:
        return "/";
    case WindowsPath::Root::Relative:
        break;
    }
    return "";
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
