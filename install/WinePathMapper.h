#pragma once

#include "PathMapper.h"
#include "WindowsPath.h"
#include "core/files/FileLayer.h"

#include <string>

namespace pic {

// Windows paths of a Wine prefix as this system's paths, read by Windows'
// rules first (WindowsPath.h), so that ".." never climbs out through a link:
// "X:\dir\name" becomes "<prefix>/dosdevices/x:/dir/name" ("<prefix>/drive_c/..."
// for C: when that link is missing, as `files` finds it), "\\server\share\dir"
// "<prefix>/dosdevices/unc/server/share/dir", "\dir" "/dir" and "dir" stays
// relative; each folder in the letter case the disk has it, as Wine finds
// it. A path Windows refuses stands as it is.
class WinePathMapper final : public PathMapper {
public:
    WinePathMapper(std::string prefix, FileLayer& files)
        : prefix_(std::move(prefix)), files_(files) {}
    std::string ToNativePath(const std::string& registryPath) const override;
    char Separator() const override { return '/'; }

private:
    std::string RootFolder(const WindowsPath& path) const;

    std::string prefix_;
    FileLayer& files_;
};

// The Wine prefix of the current user: $WINEPREFIX, or $HOME/.wine when that
// is unset or empty.
std::string CurrentWinePrefix();

} // namespace pic
