#pragma once

#include "SystemLayerProxy.h"

#include <memory>
#include <string>

namespace pic::test {

// The real file system, counting the searches (enumerations) made.
class CountingFileLayer final : public SystemLayerProxy {
public:
    int searches = 0;
    std::string lastPattern;

    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        ++searches;
        lastPattern = pattern;
        return SystemLayerProxy::Enumerate(pattern);
    }
};

} // namespace pic::test
