#pragma once

#include "core/FileLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace pic::test {

// A scripted folder: entries in the order given, each with its content or
// the system text its read fails with. Records what the search asked for.
class FakeFileLayer final : public FileLayer {
public:
    struct Entry {
        std::string name;
        std::string content;
        std::optional<std::string> readFailure; // system text, when reading fails
    };

    std::vector<Entry> entries;
    bool enumerationStarts = true;
    std::optional<std::string> folderProblem; // system text, when the folder is not there

    // What the search did.
    std::vector<std::string> patterns;
    std::vector<std::string> readPaths;
    std::vector<std::string> prefetched; // the hints, in order
    int forgets = 0;
    int enumerationsOpen = 0;

    char Separator() const override { return '/'; }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override;
    void CheckFolder(const std::string& folder) override;
    void Prefetch(const std::string& path) override { prefetched.push_back(path); }
    void ForgetPrefetched() override { ++forgets; }
    std::size_t ReadWhole(const std::string& path, std::vector<char>& buffer) override;
};

} // namespace pic::test
