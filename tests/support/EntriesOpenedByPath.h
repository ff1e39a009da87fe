#pragma once

#include "core/files/FileLayer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace pic::test {

// An enumeration whose entries open through `layer`'s OpenForReading, by
// their paths, so that a test layer watching or changing the opens sees
// each of them.
class EntriesOpenedByPath final : public FolderEntries {
public:
    EntriesOpenedByPath(std::unique_ptr<FolderEntries> listed, FileLayer& layer)
        : listed_(std::move(listed)), layer_(layer) {}

    std::optional<FolderEntry> Next() override { return listed_->Next(); }
    std::unique_ptr<OpenedFile> Open(const FolderEntry& /*entry*/,
                                     const std::string& path) const override {
        return layer_.OpenForReading(path);
    }

    // `listed` opened through `layer`; nothing for no enumeration.
    static std::unique_ptr<FolderEntries> Of(std::unique_ptr<FolderEntries> listed,
                                             FileLayer& layer) {
        if (!listed) {
            return nullptr;
        }
        return std::make_unique<EntriesOpenedByPath>(std::move(listed), layer);
    }

private:
    std::unique_ptr<FolderEntries> listed_;
    FileLayer& layer_;
};

} // namespace pic::test
