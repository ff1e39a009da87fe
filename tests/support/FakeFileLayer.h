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
        // The size the file had when it was opened, when it then grew or
        // shrank to `content`'s.
        std::optional<std::size_t> sizeWhenOpened = std::nullopt;
        // Reading it needs more memory than there is (std::bad_alloc).
        bool outOfMemory = false;
    };

    std::vector<Entry> entries;
    bool enumerationStarts = true;
    std::optional<std::string> folderProblem; // system text, when the folder is not there

    // What the search did.
    std::vector<std::string> patterns;
    std::vector<std::string> readPaths;
    std::vector<std::string> prefetched; // the hints, in order
    std::vector<std::size_t> prefetchLengths;
    int reads = 0; // the reads of files' data, in all
    int forgets = 0;
    int enumerationsOpen = 0;

    char Separator() const override { return '/'; }
    std::unique_ptr<FolderEntries> Enumerate(const std::string& pattern) override;
    void CheckFolder(const std::string& folder) override;
    void Prefetch(const std::string& path, std::size_t length) override {
        prefetched.push_back(path);
        prefetchLengths.push_back(length);
    }
    void ForgetPrefetched() override { ++forgets; }
    // An entry's path: the folder's, "/", its name; any other path names nothing.
    bool EntryExists(const std::string& path) override;
    std::unique_ptr<OpenedFile> OpenForReading(const std::string& path) override;

private:
    const Entry* Find(const std::string& path) const;
    const Entry& Opened(const std::string& path);
};

} // namespace pic::test
