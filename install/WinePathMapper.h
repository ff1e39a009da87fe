#pragma once

#include "PathMapper.h"
#include "core/files/FileLayer.h"

#include <string>

namespace pic {

// Windows paths of a Wine prefix as this system's paths: "X:\dir\name"
// becomes "<prefix>/dosdevices/x:/dir/name" ("<prefix>/drive_c/..." for C:
// when that link is missing, as `files` finds it), each folder in the letter
// case the disk has it, as Wine finds it; any other path stands as it is.
class WinePathMapper final : public PathMapper {
public:
    WinePathMapper(std::string prefix, FileLayer& files)
        : prefix_(std::move(prefix)), files_(files) {}
    std::string ToNativePath(const std::string& registryPath) const override;
    char Separator() const override { return '/'; }

private:
    std::string prefix_;
    FileLayer& files_;
};

// The Wine prefix of the current user: $WINEPREFIX, or $HOME/.wine when that
// is unset or empty.
std::string CurrentWinePrefix();

} // namespace pic
