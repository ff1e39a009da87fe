#pragma once

#include "install/PathMapper.h"

namespace pic::test {

// Paths as they stand, joined with the given separator: the registry's
// Windows paths ('\\'), or this system's own folders ('/').
class IdentityPaths final : public PathMapper {
public:
    explicit IdentityPaths(char separator) : separator_(separator) {}
    std::string ToNativePath(const std::string& path) const override { return path; }
    char Separator() const override { return separator_; }

private:
    char separator_;
};

} // namespace pic::test
