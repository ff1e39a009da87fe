#pragma once

#include "core/FileLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace pic::test {

// The real file system, counting the searches (enumerations) made.
class CountingFileLayer final : public FileLayer {
public:
    int searches = 0;
    std::string lastPattern;

    char Separator() const override { return SystemFileLayer().Separator(); }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        ++searches;
        lastPattern = pattern;
        return SystemFileLayer().Enumerate(pattern);
    }
    void CheckFolder(const std::string& folder) override { SystemFileLayer().CheckFolder(folder); }
    bool EntryExists(const std::string& path) override {
        return SystemFileLayer().EntryExists(path);
    }
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        return SystemFileLayer().OpenForReading(path);
    }
    void Prefetch(const std::string& path, std::size_t length) override {
        SystemFileLayer().Prefetch(path, length);
    }
    void ForgetPrefetched() override { SystemFileLayer().ForgetPrefetched(); }
};

} // namespace pic::test
