#pragma once

#include "EntriesOpenedByPath.h"
#include "core/files/FileLayer.h"

#include <memory>
#include <string>

namespace pic::test {

// The system's file layer, every call passed on; a test layer overrides the
// calls it watches or changes. Entries are opened by their paths, through
// OpenForReading, so that a layer that watches the opens sees them all.
class SystemLayerProxy : public FileLayer {
public:
    char Separator() const override { return SystemFileLayer().Separator(); }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override {
        return EntriesOpenedByPath::Of(SystemFileLayer().Enumerate(pattern), *this);
    }
    void CheckFolder(const std::string& folder) override { SystemFileLayer().CheckFolder(folder); }
    std::string FolderOnDisk(const std::string& folder) override {
        return SystemFileLayer().FolderOnDisk(folder);
    }
    bool EntryExists(const std::string& path) override {
        return SystemFileLayer().EntryExists(path);
    }
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override {
        return SystemFileLayer().OpenForReading(path);
    }
};

} // namespace pic::test
