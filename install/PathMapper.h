#pragma once

#include <string>

namespace pic {

// Turns the installation path read from the registry (a Windows path) into a
// folder of this system, and says how folders and names are joined here.
class PathMapper {
public:
    virtual ~PathMapper() = default;
    virtual std::string ToNativePath(const std::string& registryPath) const = 0;
    virtual char Separator() const = 0;
};

} // namespace pic
